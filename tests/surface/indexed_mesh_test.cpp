#include "surface/indexed_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <utility>

#include "surface/extract_triangles.h"
#include "surface_test_support.h"

namespace isoshade {
namespace {

double Length(const Vector3D& v) { return std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z); }

Vector3D FaceNormal(const IndexedMesh& mesh, const std::array<std::uint32_t, 3>& face) {
  const Vector3D& a = mesh.Positions[face[0]];
  const Vector3D& b = mesh.Positions[face[1]];
  const Vector3D& c = mesh.Positions[face[2]];
  const Vector3D u{b.X - a.X, b.Y - a.Y, b.Z - a.Z};
  const Vector3D v{c.X - a.X, c.Y - a.Y, c.Z - a.Z};
  return {u.Y * v.Z - u.Z * v.Y, u.Z * v.X - u.X * v.Z, u.X * v.Y - u.Y * v.X};
}

// A unit grid (step 1, low corner at the origin) so grid and world agree.
struct UnitFrame {
  RenderSettings Settings;
  ViewState State;
  UnitFrame() { State.StepX = State.StepY = State.StepZ = 1.0; }
};

TEST(BuildIndexedMesh, OneCrossingReachedFromTwoCubesIsOneVertex) {
  // Two cubes along y. The lattice edge from (0,1,0) to (1,1,0) is E2 of the
  // first cube (walked from x = 1) and E0 of the second (walked from x = 0);
  // with F = -1 and 2 at its ends the two single-precision weights put the
  // crossing at 0.33333334 and 0.33333331.
  auto grid = std::make_unique<ValueGrid>();
  test::FillBlock(*grid, 2, 3, 2, [](int i, int j, int k) {
    if (j == 1 && k == 0) return i == 0 ? -1.0 : 2.0;
    return i == 0 ? -1.0 : 1.0;
  });
  TriangleStore store;
  ExtractTriangles(*grid, store);
  ASSERT_EQ(store.TriangleCount, 4);
  bool sawLow = false, sawHigh = false;
  for (int n = 1; n <= 4; ++n) {
    for (const Vector3D& v : store.At(n).Vertex) {
      if (v.Y == 1.0 && v.Z == 0.0) {
        sawLow = sawLow || v.X == 0.3333333134651184;
        sawHigh = sawHigh || v.X == 0.3333333432674408;
      }
    }
  }
  ASSERT_TRUE(sawLow && sawHigh);

  UnitFrame frame;
  const IndexedMesh mesh = BuildIndexedMesh(store, frame.Settings, frame.State);
  EXPECT_EQ(mesh.Positions.size(), 6u);  // the 2 x 3 crossings of the x edges
  EXPECT_EQ(mesh.Faces.size(), 4u);
  EXPECT_EQ(mesh.CollapsedTriangles, 0u);
}

TEST(BuildIndexedMesh, VerticesOnALatticePointMergeThere) {
  // F = i - 1 is exactly zero on the lattice plane i = 1, where every
  // crossing of the cubes beyond it lies (weight 0 from the zero corner).
  auto grid = std::make_unique<ValueGrid>();
  test::FillBlock(*grid, 3, 3, 3, [](int i, int, int) { return i - 1.0; });
  TriangleStore store;
  ExtractTriangles(*grid, store);
  ASSERT_EQ(store.TriangleCount, 8);
  UnitFrame frame;
  const IndexedMesh mesh = BuildIndexedMesh(store, frame.Settings, frame.State);
  EXPECT_EQ(mesh.Positions.size(), 9u);
  EXPECT_EQ(mesh.Faces.size(), 8u);
  for (const Vector3D& p : mesh.Positions) EXPECT_EQ(p.X, 1.0);
}

TEST(BuildIndexedMesh, PlacesVerticesInWorldCoordinates) {
  TriangleStore store;
  store.TriangleCount = 1;
  store.At(1).Vertex[0] = {12, 12, 12};
  store.At(1).Vertex[1] = {0, 0, 0.5};
  store.At(1).Vertex[2] = {0, 0.25, 0};
  for (Vector3D& normal : store.At(1).Normal) normal = {1, 1, 1};
  RenderSettings settings = test::DefaultBox("x");
  ViewState state;
  state.StepX = state.StepY = state.StepZ = 2 * test::kDefaultBound / 24;
  const IndexedMesh mesh = BuildIndexedMesh(store, settings, state);
  ASSERT_EQ(mesh.Positions.size(), 3u);
  EXPECT_NEAR(mesh.Positions[0].X, 0.0, 1e-15);
  EXPECT_EQ(mesh.Positions[1].X, settings.DefX1);
  EXPECT_EQ(mesh.Positions[1].Z, settings.DefZ1 + state.StepZ * 0.5);
  EXPECT_NEAR(mesh.Positions[1].Z, -1.054167, 1e-6);
}

// The table leaves the winding to chance; each face is turned so that its
// geometric normal follows the gradient. Normals that vanish or are not
// numbers give way to the face normal: every vertex normal has unit length.
TEST(BuildIndexedMesh, WindsFacesWithTheGradientAndNeverGivesANaNNormal) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    Vector3D Normal;
    double ExpectedZ;  // of the face normal and of every vertex normal
  } cases[] = {
      {{0, 0, 1}, 1.0},
      {{0, 0.1, -3}, -1.0},
      {{0, 0, 0}, -1.0},  // no gradient: the face normal as given (clockwise from +z)
      {{nan, 0, 0}, -1.0},
  };
  for (const auto& c : cases) {
    TriangleStore store;
    store.TriangleCount = 1;
    // Clockwise seen from +z.
    store.At(1).Vertex[0] = {0, 0, 0.5};
    store.At(1).Vertex[1] = {0, 1, 0.5};
    store.At(1).Vertex[2] = {1, 0, 0.5};
    for (Vector3D& normal : store.At(1).Normal) normal = c.Normal;
    UnitFrame frame;
    const IndexedMesh mesh = BuildIndexedMesh(store, frame.Settings, frame.State);
    ASSERT_EQ(mesh.Faces.size(), 1u);
    const Vector3D face = FaceNormal(mesh, mesh.Faces[0]);
    EXPECT_EQ(face.Z / Length(face), c.ExpectedZ);
    for (const Vector3D& normal : mesh.Normals) {
      EXPECT_NEAR(Length(normal), 1.0, 1e-15);
      EXPECT_NEAR(normal.Z, c.ExpectedZ, 0.01);
    }
  }
}

// A rough field, enclosed by negative values: the table leaves gaps where
// a cube face has its two signs on the diagonals (the cubes on either side
// may join its crossings differently), but every edge that two faces share
// is run once in each direction.
TEST(BuildIndexedMesh, WindsFacesAlikeAcrossEverySharedEdge) {
  constexpr int n = 12;
  auto grid = std::make_unique<ValueGrid>();
  test::FillBlock(*grid, n, n, n, [](int i, int j, int k) {
    if (i == 0 || j == 0 || k == 0 || i == n - 1 || j == n - 1 || k == n - 1) return -1.0;
    const double h = std::sin(i * 12.9898 + j * 78.233 + k * 37.719) * 43758.5453;
    return 2.0 * (h - std::floor(h)) - 1.0;
  });
  TriangleStore store;
  ExtractTriangles(*grid, store);
  UnitFrame frame;
  const IndexedMesh mesh = BuildIndexedMesh(store, frame.Settings, frame.State);
  ASSERT_GT(mesh.Faces.size(), 1000u);
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
  for (const auto& face : mesh.Faces) {
    for (int m = 0; m < 3; ++m) {
      const int uses = ++directed[{face[static_cast<std::size_t>(m)],
                                   face[static_cast<std::size_t>((m + 1) % 3)]}];
      EXPECT_EQ(uses, 1);
    }
  }
}

// The unit sphere over the default box: a closed surface, so every edge of
// the indexed mesh belongs to exactly two faces, once in each direction
// (the faces are consistently wound), and V - E + F = 2. Vertices lie within
// one step of the sphere and their normals point outwards.
class SphereMeshTest : public ::testing::TestWithParam<int> {};

TEST_P(SphereMeshTest, IsClosedConsistentlyWoundAndOnTheSphere) {
  auto grid = std::make_unique<ValueGrid>();
  ViewState state;
  const RenderSettings settings = test::DefaultBox("x^2+y^2+z^2-1", GetParam());
  ASSERT_EQ(test::Sample(settings, state, *grid), "");
  TriangleStore store;
  ExtractTriangles(*grid, store);
  const IndexedMesh mesh = BuildIndexedMesh(store, settings, state);

  ASSERT_GT(mesh.Faces.size(), 100u);
  EXPECT_EQ(mesh.Faces.size() + mesh.CollapsedTriangles,
            static_cast<std::size_t>(store.TriangleCount));
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
  for (const auto& face : mesh.Faces) {
    for (int m = 0; m < 3; ++m) {
      ++directed[{face[static_cast<std::size_t>(m)], face[static_cast<std::size_t>((m + 1) % 3)]}];
    }
    const Vector3D n = FaceNormal(mesh, face);
    const Vector3D& a = mesh.Positions[face[0]];
    EXPECT_GT(n.X * a.X + n.Y * a.Y + n.Z * a.Z, 0.0);
  }
  std::size_t edges = 0;
  for (const auto& [edge, uses] : directed) {
    EXPECT_EQ(uses, 1);
    const auto reverse = directed.find({edge.second, edge.first});
    ASSERT_NE(reverse, directed.end()) << "open edge " << edge.first << "-" << edge.second;
    if (edge.first < edge.second) ++edges;
  }
  EXPECT_EQ(static_cast<long long>(mesh.Positions.size()) - static_cast<long long>(edges) +
                static_cast<long long>(mesh.Faces.size()),
            2);
  for (std::size_t i = 0; i < mesh.Positions.size(); ++i) {
    const Vector3D& p = mesh.Positions[i];
    const Vector3D& n = mesh.Normals[i];
    EXPECT_NEAR(Length(p), 1.0, state.StepX);
    EXPECT_NEAR(Length(n), 1.0, 1e-12);
    EXPECT_GT((n.X * p.X + n.Y * p.Y + n.Z * p.Z) / Length(p), 0.99);
  }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, SphereMeshTest, ::testing::Values(25, 101));

}  // namespace
}  // namespace isoshade
