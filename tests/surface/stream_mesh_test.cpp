// The streamed export: its lattice, its equality with the whole-mesh build
// where the lattices agree, skipping that changes nothing, the messages of
// failing formulas, a closed sphere, the refined vertices, and the closed
// meshes for printing: closed surfaces, solids and shells.
#include "surface/stream_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "formula/compile_postfix.h"
#include "formula/default_formula.h"
#include "surface/extract_triangles.h"
#include "surface/grid_limits.h"
#include "surface/indexed_mesh.h"
#include "surface/stream_lattice.h"
#include "surface_test_support.h"

namespace isoshade {
namespace {

using test::BoxSettings;
using test::DefaultBox;
using test::kDefaultBound;

// Collects what the sink is handed into an indexed mesh.
struct CollectingSink : MeshSink {
  bool Vertex(const Vector3D& position, const Vector3D& normal) override {
    Mesh.Positions.push_back(position);
    Mesh.Normals.push_back(normal);
    return true;
  }
  bool Face(const std::array<std::uint32_t, 3>& corners, const Vector3D&, const Vector3D&,
            const Vector3D&) override {
    Mesh.Faces.push_back(corners);
    return Faces < 0 || static_cast<long>(Mesh.Faces.size()) < Faces;
  }
  IndexedMesh Mesh;
  long Faces = -1;  // stop after this many faces, when not negative
};

struct Streamed {
  IndexedMesh Mesh;
  StreamMeshResult Result;
};

Streamed Stream(const RenderSettings& settings, const StreamMeshOptions& options) {
  PostfixProgram program;
  EXPECT_EQ(CompilePostfix(settings.Formula, program), "") << settings.Formula;
  ViewState state;
  CollectingSink sink;
  Streamed streamed;
  streamed.Result = StreamMesh(settings, program, state, options, sink);
  streamed.Mesh = std::move(sink.Mesh);
  return streamed;
}

Streamed Stream(const RenderSettings& settings, int resolution, bool skip = true,
                bool refine = false) {
  PostfixProgram program;
  EXPECT_EQ(CompilePostfix(settings.Formula, program), "") << settings.Formula;
  ViewState state;
  CollectingSink sink;
  StreamMeshOptions options;
  options.Resolution = resolution;
  options.Skip = skip;
  options.Refine = refine;
  Streamed streamed;
  streamed.Result = StreamMesh(settings, program, state, options, sink);
  streamed.Mesh = std::move(sink.Mesh);
  return streamed;
}

// The Start command's surface on its own lattice, as `mesh --points` writes it.
IndexedMesh Whole(RenderSettings settings, int points) {
  settings.NodalPoints = points;
  ViewState state;
  auto grid = std::make_unique<ValueGrid>();
  EXPECT_EQ(test::Sample(settings, state, *grid), "");
  TriangleStore store;
  ExtractTriangles(*grid, store);
  return BuildIndexedMesh(store, settings, state);
}

// Whether the accumulated counts of the Start command and the fixed counts
// of the streamed lattice agree on every axis.
bool LatticesAgree(const RenderSettings& settings, int points) {
  RenderSettings sized = settings;
  sized.NodalPoints = points;
  ViewState state;
  SetGridStep(sized, state);
  const double bounds[6] = {settings.DefX1, settings.DefX2, settings.DefY1,
                            settings.DefY2, settings.DefZ1, settings.DefZ2};
  for (int a = 0; a < 3; ++a) {
    if (CountAxisPoints(bounds[2 * a], bounds[2 * a + 1], state.StepX) !=
        FixedAxisPoints(bounds[2 * a], bounds[2 * a + 1], state.StepX)) {
      return false;
    }
  }
  return true;
}

void ExpectSameMesh(const IndexedMesh& expected, const IndexedMesh& actual) {
  ASSERT_EQ(expected.Positions.size(), actual.Positions.size());
  ASSERT_EQ(expected.Faces.size(), actual.Faces.size());
  for (std::size_t v = 0; v < expected.Positions.size(); ++v) {
    const Vector3D& p = expected.Positions[v];
    const Vector3D& q = actual.Positions[v];
    ASSERT_TRUE(p.X == q.X && p.Y == q.Y && p.Z == q.Z) << "position " << v;
    const Vector3D& n = expected.Normals[v];
    const Vector3D& m = actual.Normals[v];
    ASSERT_TRUE(n.X == m.X && n.Y == m.Y && n.Z == m.Z) << "normal " << v;
  }
  for (std::size_t f = 0; f < expected.Faces.size(); ++f) {
    ASSERT_EQ(expected.Faces[f], actual.Faces[f]) << "face " << f;
  }
}

TEST(FixedAxisPoints, ReachesTheFarSideWhereAccumulationLosesIt) {
  // At 14 points the accumulated coordinate of the default box rounds past
  // its bound and the Start command takes 13; the fixed count keeps 14.
  const double step = (2 * kDefaultBound) / 13;
  EXPECT_EQ(CountAxisPoints(-kDefaultBound, kDefaultBound, step), 13);
  EXPECT_EQ(FixedAxisPoints(-kDefaultBound, kDefaultBound, step), 14);
  // A narrower axis takes the steps that fit: 0.8 / 0.125 = 6.4.
  EXPECT_EQ(FixedAxisPoints(-0.5, 0.3, 0.125), 7);
  EXPECT_EQ(FixedAxisPoints(-1.0, 1.0, 0.125), 17);
  // Within a millionth of a step counts as reaching the bound.
  EXPECT_EQ(FixedAxisPoints(0.0, 1.0 - 1e-8, 0.25), 5);
  EXPECT_EQ(FixedAxisPoints(0.0, 1.0 - 1e-4, 0.25), 4);
  EXPECT_EQ(FixedAxisPoints(1.0, -1.0, 0.25), 0);
  EXPECT_EQ(FixedAxisPoints(0.0, 1.0, 0.0), 0);
  EXPECT_EQ(FixedAxisPoints(0.0, 1.0, std::nan("")), 0);
  EXPECT_EQ(FixedAxisPoints(0.0, 1e300, 1.0), kMaxResolution + 1);
}

TEST(SetStreamLattice, RefusesWhatItCannotSample) {
  struct Case {
    RenderSettings Settings;
    int Resolution;
    std::string_view Message;
  };
  const Case cases[] = {
      {DefaultBox("x"), 1, msg::kBadResolution},
      {DefaultBox("x"), 0, msg::kBadResolution},
      {DefaultBox("x"), 4002, msg::kBadResolution},
      {DefaultBox("x"), 2, ""},
      {DefaultBox("x"), 4001, ""},
      {BoxSettings("x", 0, 0.5, 0, 1, 0, 1, 25), 25, ""},  // y is widest
      {BoxSettings("x", 1, -1, 0, 1, 0, 1, 25), 25, msg::kBadDefinitionSet},
      {BoxSettings("x", 1, -1, 1, -1, 1, -1, 25), 25, msg::kBadDefinitionSet},
      {BoxSettings("x", 0, 0, 0, 0, 0, 0, 25), 25, msg::kBadDefinitionSet},
      {BoxSettings("x", -1, 1, 0, 0.01, -1, 1, 25), 25, msg::kBadDefinitionSet},
      {BoxSettings("x", -1, std::nan(""), -1, 1, -1, 1, 25), 25, msg::kBadDefinitionSet},
      {BoxSettings("x", -1, 1e308, -1, 1, -1, 1, 25), 25, msg::kBadDefinitionSet},
  };
  for (const Case& c : cases) {
    ViewState state;
    StreamLattice lattice;
    EXPECT_EQ(SetStreamLattice(c.Settings, c.Resolution, state, lattice), c.Message)
        << c.Resolution << " " << c.Settings.DefX2;
  }
  ViewState state;
  StreamLattice lattice;
  ASSERT_EQ(SetStreamLattice(DefaultBox("x"), 14, state, lattice), "");
  EXPECT_EQ(lattice.CountX, 14);
  EXPECT_EQ(lattice.Xs.back(), lattice.Xs[12] + lattice.Step);  // accumulated
  EXPECT_GT(lattice.Xs.back(), kDefaultBound);                  // just past the bound
}

TEST(StreamMesh, EqualsTheWholeMeshWhereTheLatticesAgree) {
  const std::pair<RenderSettings, int> cases[] = {
      {DefaultBox(kDefaultFormula), 25},
      {DefaultBox(kDefaultFormula), 101},
      {DefaultBox("x^2+y^2+z^2-1"), 33},
      {DefaultBox("x^2+y^2+z^2-1"), 101},
      {DefaultBox("(x^2+y^2+z^2+0.5)^2-2*(x^2+y^2)"), 64},
      {DefaultBox("abs(x)+abs(y)+abs(z)-1"), 33},
      {BoxSettings("x^2+y^2+z^2-0.2", -1, 1, -0.5, 0.3, -0.5, 0.3, 17), 17},
      {BoxSettings("x^2+y^2+z^2-0.2", -1, 1, -0.5, 0.3, -0.5, 0.3, 17), 49},
  };
  for (const auto& [settings, points] : cases) {
    SCOPED_TRACE(settings.Formula + " at " + std::to_string(points));
    ASSERT_TRUE(LatticesAgree(settings, points));
    const Streamed streamed = Stream(settings, points);
    ASSERT_EQ(streamed.Result.Message, "");
    ExpectSameMesh(Whole(settings, points), streamed.Mesh);
  }
}

TEST(StreamMesh, WindsAboutRisingFWhereTheWholeMeshTurnsASmallPieceAgainstIt) {
  // At 8 points the whole-mesh build turns a piece of eight boundary faces
  // by the vote of their coarse gradients, against the way F rises there;
  // the streamed faces are the same triangles, each wound about rising F.
  const RenderSettings settings = DefaultBox(kDefaultFormula);
  ASSERT_TRUE(LatticesAgree(settings, 8));
  const IndexedMesh whole = Whole(settings, 8);
  const Streamed streamed = Stream(settings, 8);
  ASSERT_EQ(whole.Faces.size(), streamed.Mesh.Faces.size());
  int turned = 0;
  for (std::size_t f = 0; f < whole.Faces.size(); ++f) {
    auto a = whole.Faces[f];
    auto b = streamed.Mesh.Faces[f];
    if (a == b) continue;
    std::swap(b[1], b[2]);
    EXPECT_EQ(a, b) << "face " << f;
    ++turned;
  }
  EXPECT_EQ(turned, 8);
}

// Skipping must not change a bit, for surfaces wide and thin, smooth and
// with corners, at resolutions that split the blocks differently.
TEST(StreamMesh, SkippingChangesNothing) {
  const char* const formulas[] = {
      kDefaultFormula,
      "x^2+y^2+z^2-1",
      "x^2+y^2-0.0001",               // a tube thinner than a step
      "(x^2+y^2-0.25)^2+z^2-0.0004",  // a thin torus
      "x^2+y^2+z^2-0.0009",           // a speck, missed at coarse steps
      "sin(3*x)*cos(3*y)+z",          // bounded loosely
      "abs(x)+abs(y)+abs(z)-1",
  };
  for (const char* formula : formulas) {
    for (const int resolution : {9, 37, 64, 130}) {
      SCOPED_TRACE(std::string(formula) + " at " + std::to_string(resolution));
      const Streamed skipped = Stream(DefaultBox(formula), resolution, true);
      const Streamed dense = Stream(DefaultBox(formula), resolution, false);
      ASSERT_EQ(skipped.Result.Message, "");
      ASSERT_EQ(dense.Result.Message, "");
      EXPECT_EQ(dense.Result.Evaluations, dense.Result.Lattice);
      EXPECT_LE(skipped.Result.Evaluations, dense.Result.Evaluations);
      ExpectSameMesh(dense.Mesh, skipped.Mesh);
    }
  }
  // Most of the default box is provably empty at a fine step.
  const Streamed fine = Stream(DefaultBox(kDefaultFormula), 201);
  EXPECT_LT(fine.Result.Evaluations, fine.Result.Lattice / 2);
  EXPECT_GT(fine.Result.SkippedBlocks, 0);
}

// A formula that fails at some lattice point gives the message of the first
// failing point, skipping or not, and the message the Start command gives.
TEST(StreamMesh, FailingFormulasGiveTheirMessageSkippingOrNot) {
  struct Case {
    const char* Formula;
    std::string_view Message;
  };
  const Case cases[] = {
      {"ln(x+0.5)+y", msg::kBadLogArgument},            // on the first level
      {"ln(0.7-z)+x^2+y^2-0.5", msg::kBadLogArgument},  // part-way up
      {"exp(1000*z)-2+x", msg::kFloatOverflow},         // overflow part-way
      {"sqrt(x*y*z+0.3)-1", msg::kNegativeSqrt},        // in two corners only
      {"x^2+y^2+z^2-1+1/(x-y)", msg::kDivisionByZero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Formula);
    for (const int resolution : {25, 77, 160}) {
      const Streamed skipped = Stream(DefaultBox(c.Formula), resolution, true);
      const Streamed dense = Stream(DefaultBox(c.Formula), resolution, false);
      EXPECT_EQ(skipped.Result.Message, c.Message);
      EXPECT_EQ(dense.Result.Message, c.Message);
    }
    ViewState state;
    auto grid = std::make_unique<ValueGrid>();
    EXPECT_EQ(test::Sample(DefaultBox(c.Formula, 25), state, *grid), c.Message);
  }
}

// Every edge between exactly two faces, run once each way; Euler
// characteristic 2; every vertex within one step of the unit sphere.
TEST(StreamMesh, SphereIsClosedAndNearTheSurface) {
  for (const int resolution : {51, 151}) {
    SCOPED_TRACE(resolution);
    const Streamed sphere = Stream(DefaultBox("x^2+y^2+z^2-1"), resolution);
    ASSERT_EQ(sphere.Result.Message, "");
    const IndexedMesh& mesh = sphere.Mesh;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
    for (const auto& face : mesh.Faces) {
      for (int m = 0; m < 3; ++m) ++directed[{face[m], face[(m + 1) % 3]}];
    }
    long edges = 0;
    for (const auto& [edge, count] : directed) {
      ASSERT_EQ(count, 1);
      ASSERT_EQ(directed.count({edge.second, edge.first}), 1u);
      ++edges;
    }
    edges /= 2;
    EXPECT_EQ(
        static_cast<long>(mesh.Positions.size()) - edges + static_cast<long>(mesh.Faces.size()), 2);
    const double step = 2 * kDefaultBound / (resolution - 1);
    for (const Vector3D& p : mesh.Positions) {
      ASSERT_LE(std::fabs(std::sqrt(p.X * p.X + p.Y * p.Y + p.Z * p.Z) - 1.0), step);
    }
    // Wound outwards: about the side where F rises.
    const Vector3D& a = mesh.Positions[mesh.Faces[0][0]];
    const Vector3D& b = mesh.Positions[mesh.Faces[0][1]];
    const Vector3D& c = mesh.Positions[mesh.Faces[0][2]];
    const Vector3D u{b.X - a.X, b.Y - a.Y, b.Z - a.Z};
    const Vector3D v{c.X - a.X, c.Y - a.Y, c.Z - a.Z};
    const Vector3D n{u.Y * v.Z - u.Z * v.Y, u.Z * v.X - u.X * v.Z, u.X * v.Y - u.Y * v.X};
    EXPECT_GT(n.X * a.X + n.Y * a.Y + n.Z * a.Z, 0.0);
  }
}

double LargestDistanceFromUnitSphere(const IndexedMesh& mesh) {
  double largest = 0.0;
  for (const Vector3D& p : mesh.Positions) {
    largest = std::max(largest, std::fabs(std::sqrt(p.X * p.X + p.Y * p.Y + p.Z * p.Z) - 1.0));
  }
  return largest;
}

TEST(StreamMesh, RefineMovesVerticesOntoTheSurfaceAndKeepsTheMesh) {
  const RenderSettings sphere = DefaultBox("x^2+y^2+z^2-1");
  const Streamed plain = Stream(sphere, 51);
  const Streamed refined = Stream(sphere, 51, true, true);
  ASSERT_EQ(refined.Result.Message, "");
  ASSERT_EQ(plain.Mesh.Faces, refined.Mesh.Faces);
  EXPECT_GT(refined.Result.Evaluations, plain.Result.Evaluations);
  const double before = LargestDistanceFromUnitSphere(plain.Mesh);
  const double after = LargestDistanceFromUnitSphere(refined.Mesh);
  EXPECT_LT(after, before / 100) << before << " " << after;
}

TEST(StreamMesh, StopsWhenTheSinkOrTheProgressSaysSo) {
  PostfixProgram program;
  ASSERT_EQ(CompilePostfix(kDefaultFormula, program), "");
  ViewState state;
  StreamMeshOptions options;
  options.Resolution = 40;
  CollectingSink sink;
  sink.Faces = 10;
  EXPECT_TRUE(StreamMesh(DefaultBox(kDefaultFormula), program, state, options, sink).Stopped);

  CollectingSink all;
  int calls = 0;
  const StreamMeshResult result = StreamMesh(DefaultBox(kDefaultFormula), program, state, options,
                                             all, [&](int done, int total) {
                                               EXPECT_EQ(total, 39);
                                               EXPECT_EQ(done, ++calls);
                                               return done < 5;
                                             });
  EXPECT_TRUE(result.Stopped);
  EXPECT_EQ(calls, 5);
}

// Random boxes, resolutions and formulas (some failing somewhere): skipping
// never changes the mesh or the message, and where the lattices agree the
// mesh is the whole-mesh build's, up to the winding of the pieces that
// build turns by vote.
TEST(StreamMesh, RandomBoxesAgreeSkippingOrNotAndWithTheWholeMesh) {
  std::mt19937_64 random(1515);
  std::uniform_real_distribution<double> bound(-2.0, 2.0);
  std::uniform_int_distribution<int> resolution(2, 70);
  const char* const formulas[] = {
      kDefaultFormula,       "x^2+y^2+z^2-1", "sin(4*x)+cos(3*y)+z*z-0.5", "x*y*z-0.01",
      "ln(x+1.5)+y^2+z^2-1",  // fails where x <= -1.5
      "sqrt(1-x^2)+y+z",      // fails where |x| > 1
      "abs(x-y)+abs(z)-0.3",
  };
  int compared = 0;
  int failed = 0;
  for (int n = 0; n < 50; ++n) {
    double b[6];
    for (double& v : b) v = bound(random);
    for (int a = 0; a < 3; ++a) {
      if (b[2 * a] > b[2 * a + 1]) std::swap(b[2 * a], b[2 * a + 1]);
    }
    const char* formula = formulas[n % std::size(formulas)];
    const int points = resolution(random);
    const RenderSettings settings =
        BoxSettings(formula, b[0], b[1], b[2], b[3], b[4], b[5], points);
    SCOPED_TRACE(std::string(formula) + " at " + std::to_string(points) + " box " +
                 std::to_string(b[0]) + ".." + std::to_string(b[1]));
    const Streamed skipped = Stream(settings, points, true);
    const Streamed dense = Stream(settings, points, false);
    ASSERT_EQ(skipped.Result.Message, dense.Result.Message);
    if (!dense.Result.Message.empty()) {
      ++failed;
      continue;
    }
    ExpectSameMesh(dense.Mesh, skipped.Mesh);

    ViewState state;
    auto grid = std::make_unique<ValueGrid>();
    RenderSettings start = settings;
    if (!LatticesAgree(settings, points) || !CheckGridSettings(start).empty()) continue;
    ASSERT_EQ(test::Sample(start, state, *grid), "");
    TriangleStore store;
    ExtractTriangles(*grid, store);
    const IndexedMesh whole = BuildIndexedMesh(store, start, state);
    ASSERT_EQ(whole.Positions.size(), dense.Mesh.Positions.size());
    ASSERT_EQ(whole.Faces.size(), dense.Mesh.Faces.size());
    for (std::size_t f = 0; f < whole.Faces.size(); ++f) {
      auto face = dense.Mesh.Faces[f];
      if (face != whole.Faces[f]) std::swap(face[1], face[2]);
      ASSERT_EQ(face, whole.Faces[f]) << "face " << f;
    }
    for (std::size_t v = 0; v < whole.Positions.size(); ++v) {
      ASSERT_EQ(whole.Positions[v].X, dense.Mesh.Positions[v].X);
      ASSERT_EQ(whole.Normals[v].Z, dense.Mesh.Normals[v].Z);
    }
    ++compared;
  }
  EXPECT_GE(compared, 10);
  EXPECT_GE(failed, 3);
}

// What keeps a mesh from being printed: edges in one face only, edges in
// more than two, and edges two faces run the same way.
struct EdgeFaults {
  long Open = 0;
  long Shared = 0;  // by more than two faces
  long SameWay = 0;
};

EdgeFaults FaultsOf(const IndexedMesh& mesh) {
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
  for (const auto& face : mesh.Faces) {
    for (int m = 0; m < 3; ++m) ++directed[{face[m], face[(m + 1) % 3]}];
  }
  EdgeFaults faults;
  for (const auto& [edge, count] : directed) {
    if (count > 1) ++faults.SameWay;
    const auto back = directed.find({edge.second, edge.first});
    const int total = count + (back == directed.end() ? 0 : back->second);
    if (total == 1) ++faults.Open;
    if (total > 2 && edge.first < edge.second) ++faults.Shared;
  }
  return faults;
}

// The volume a closed mesh wound outwards encloses (the divergence
// theorem over its faces), and its area.
struct Measure {
  double Volume = 0.0;
  double Area = 0.0;
};

Measure MeasureOf(const IndexedMesh& mesh) {
  Measure measure;
  for (const auto& face : mesh.Faces) {
    const Vector3D& a = mesh.Positions[face[0]];
    const Vector3D& b = mesh.Positions[face[1]];
    const Vector3D& c = mesh.Positions[face[2]];
    measure.Volume += (a.X * (b.Y * c.Z - b.Z * c.Y) - a.Y * (b.X * c.Z - b.Z * c.X) +
                       a.Z * (b.X * c.Y - b.Y * c.X)) /
                      6.0;
    const Vector3D u{b.X - a.X, b.Y - a.Y, b.Z - a.Z};
    const Vector3D v{c.X - a.X, c.Y - a.Y, c.Z - a.Z};
    const Vector3D n{u.Y * v.Z - u.Z * v.Y, u.Z * v.X - u.X * v.Z, u.X * v.Y - u.Y * v.X};
    measure.Area += 0.5 * std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
  }
  return measure;
}
double VolumeOf(const IndexedMesh& mesh) { return MeasureOf(mesh).Volume; }

StreamMeshOptions Closing(int resolution, MeshBody body, bool skip = true, double thickness = 0) {
  StreamMeshOptions options;
  options.Resolution = resolution;
  options.Skip = skip;
  options.Closed = true;
  options.Body = body;
  options.Thickness = thickness;
  return options;
}

const char* const kKleinBottle =
    "(x^2+y^2+z^2+2*y-1)*(sqr(x^2+y^2+z^2-2*y-1)-8*z^2)+16*x*z*(x^2+y^2+z^2-2*y-1)";
const char* const kGyroid = "sin(x)*cos(y)+sin(y)*cos(z)+sin(z)*cos(x)";

// Closed, solid and shell meshes: every edge in two faces, run once each
// way, wound outwards (a positive volume), skipping or not, for surfaces
// with many saddle faces, cut by the box, thin and with corners.
TEST(StreamMesh, ClosedMeshesHaveEveryEdgeInTwoFacesRunBothWays) {
  struct Case {
    RenderSettings Settings;
    MeshBody Body;
    double Thickness;
  };
  const RenderSettings klein = BoxSettings(kKleinBottle, -3.05, 3.05, -2.5, 3.3, -3.8, 3.8, 100);
  const Case cases[] = {
      {klein, MeshBody::Surface, 0},
      {DefaultBox("x^2+y^2+z^2-0.8+0.3*sin(9*x)*sin(9*y)*sin(9*z)"), MeshBody::Surface, 0},
      {DefaultBox(kDefaultFormula), MeshBody::Solid, 0},
      {DefaultBox("abs(x)+abs(y)+abs(z)-1"), MeshBody::Solid, 0},
      {DefaultBox("x^2+y^2-0.01"), MeshBody::Solid, 0},  // a step thick at 31 points
      {BoxSettings(kGyroid, -4, 4, -4, 4, -4, 4, 25), MeshBody::Solid, 0},
      {BoxSettings(kGyroid, -4, 4, -4, 3, -2, 4, 25), MeshBody::Shell, 0.4},
      {DefaultBox("x^2+y^2+z^2-1"), MeshBody::Shell, 0.2},  // cut by the box
      {klein, MeshBody::Shell, 0.3},  // a formula far longer than a program holds seven times
  };
  for (const Case& c : cases) {
    // At fewer points the lattice's last level falls short of the Klein
    // bottle's top, which the box then cuts.
    for (const int resolution : {31, 64}) {
      SCOPED_TRACE(c.Settings.Formula + " at " + std::to_string(resolution) + " body " +
                   std::to_string(static_cast<int>(c.Body)));
      const Streamed skipped = Stream(c.Settings, Closing(resolution, c.Body, true, c.Thickness));
      const Streamed dense = Stream(c.Settings, Closing(resolution, c.Body, false, c.Thickness));
      ASSERT_EQ(skipped.Result.Message, "");
      ExpectSameMesh(dense.Mesh, skipped.Mesh);
      ASSERT_GT(skipped.Mesh.Faces.size(), 0u);
      const EdgeFaults faults = FaultsOf(skipped.Mesh);
      EXPECT_EQ(faults.Open, 0);
      EXPECT_EQ(faults.Shared, 0);
      EXPECT_EQ(faults.SameWay, 0);
      EXPECT_EQ(skipped.Result.Dropped, 0);
      EXPECT_GT(VolumeOf(skipped.Mesh), 0.0);
    }
  }
  // The fixture holds the faults closing removes: the Klein bottle's
  // picture cubes leave holes on its saddle faces.
  EXPECT_GT(FaultsOf(Stream(klein, 100).Mesh).Open, 0);
}

// The caps alone: a solid filling the box is the box, a half-space is cut
// flat, nothing below zero gives nothing; each vertex of a cap lies on
// the box and the volumes are exact.
TEST(StreamMesh, SolidCapsLieOnTheBoxFaces) {
  struct Case {
    const char* Formula;
    double Volume;
  };
  const Case cases[] = {
      {"-1", 2.0 * 3.0 * 4.0},
      {"z-0.3", 2.0 * 3.0 * 2.3},  // z from -2 to 0.3, off the lattice
      {"1", 0.0},
  };
  const RenderSettings box = BoxSettings("", -1, 1, -1.5, 1.5, -2, 2, 9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Formula);
    RenderSettings settings = box;
    settings.Formula = c.Formula;
    const Streamed solid = Stream(settings, Closing(9, MeshBody::Solid));
    ASSERT_EQ(solid.Result.Message, "");
    EXPECT_NEAR(VolumeOf(solid.Mesh), c.Volume, 1e-6);  // edge weights are single precision
    const EdgeFaults faults = FaultsOf(solid.Mesh);
    EXPECT_EQ(faults.Open + faults.Shared + faults.SameWay, 0);
    for (const Vector3D& p : solid.Mesh.Positions) {
      const bool onBox = std::fabs(std::fabs(p.X) - 1) < 1e-12 ||
                         std::fabs(std::fabs(p.Y) - 1.5) < 1e-12 ||
                         std::fabs(std::fabs(p.Z) - 2) < 1e-12;
      EXPECT_TRUE(onBox || std::fabs(p.Z - 0.3) < 1e-6) << p.X << " " << p.Y << " " << p.Z;
    }
  }
  // The box's own faces: two triangles per lattice square (the table's,
  // where no face is a saddle), 4 x 6 + 4 x 8 + 6 x 8 squares on each of
  // two sides.
  RenderSettings full = box;
  full.Formula = "-1";
  EXPECT_EQ(Stream(full, Closing(9, MeshBody::Solid)).Mesh.Faces.size(),
            2u * 2u * (4 * 6 + 4 * 8 + 6 * 8));
}

// The sphere's segment above z = 0.3 within 1 %; the gyroid's shell of
// thickness T within 3 % of T times the area of its surface.
TEST(StreamMesh, SolidAndShellVolumes) {
  const double pi = std::acos(-1.0);
  const Streamed segment = Stream(BoxSettings("x^2+y^2+z^2-1", -1.1, 1.1, -1.1, 1.1, 0.3, 1.1, 101),
                                  Closing(101, MeshBody::Solid));
  const double h = 0.7;
  EXPECT_NEAR(VolumeOf(segment.Mesh), pi * h * h * (3.0 - h) / 3.0,
              0.01 * pi * h * h * (3.0 - h) / 3.0);

  const RenderSettings gyroid = BoxSettings(kGyroid, -4, 4, -4, 4, -4, 4, 25);
  const double area = MeasureOf(Stream(gyroid, 121).Mesh).Area;
  const double thickness = 0.2;
  const Streamed shell = Stream(gyroid, Closing(121, MeshBody::Shell, true, thickness));
  EXPECT_NEAR(VolumeOf(shell.Mesh), thickness * area, 0.03 * thickness * area);
}

// A shell fails where one of the seven values of F its points need fails,
// with F's message, at the first lattice point that needs it.
TEST(StreamMesh, ShellsFailWithTheFormulasMessage) {
  struct Case {
    const char* Formula;
    std::string_view Message;
  };
  const Case cases[] = {
      {"ln(x+0.5)+y", msg::kBadLogArgument},
      {"sqrt(x*y*z+0.3)-1", msg::kNegativeSqrt},
      {"x^2+y^2+z^2-1+1/(x-y)", msg::kDivisionByZero},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Formula);
    EXPECT_EQ(Stream(DefaultBox(c.Formula), Closing(25, MeshBody::Shell, true, 0.2)).Result.Message,
              c.Message);
  }
  // The neighbours reach a quarter of a step beyond the box: ln(x + 1.11)
  // holds at x = -1.1 but not a quarter step (0.023) below it.
  const RenderSettings edge = DefaultBox("ln(x+1.11)+y");
  EXPECT_EQ(Stream(edge, Closing(25, MeshBody::Solid)).Result.Message, "");
  EXPECT_EQ(Stream(edge, Closing(25, MeshBody::Shell, true, 0.2)).Result.Message,
            msg::kBadLogArgument);
}

}  // namespace
}  // namespace isoshade
