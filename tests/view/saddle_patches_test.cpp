// FindSaddlePatches on small lattices: two cubes sharing a saddle face that
// the cube pass pairs one way in one cube and the other way in the other
// leave a hole the patches close; a saddle in an outer plane and faces that
// are no saddles give nothing.
#include "view/saddle_patches.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "surface/extract_triangles.h"
#include "surface/lattice_key.h"

namespace isoshade {
namespace {

// A lattice of 3 x 3 x 3 points (two cubes along each axis) with every
// value v, then the given points set.
struct Point {
  int I, J, K;
  double F;
};
void FillLattice(ValueGrid& grid, double v, const std::vector<Point>& points) {
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) grid.At(k, i, j) = v;
  for (const Point& p : points) grid.At(p.K, p.I, p.J) = p.F;
  grid.GridCountX = grid.GridCountY = grid.GridCountZ = 1;
}

// The edges of the triangles (lattice keys of their ends) used by exactly
// one triangle and not lying in an outer plane of the 3 x 3 x 3 lattice.
int OpenEdges(const TriangleStore& store, const std::vector<Triangle>& patches) {
  using Key = std::tuple<int, int, int, int>;
  std::map<std::pair<Key, Key>, int> uses;
  const int last[3] = {2, 2, 2};
  const auto add = [&](const Triangle& t) {
    Key keys[3];
    for (int m = 0; m < 3; ++m) {
      LatticeKey key{};
      EXPECT_TRUE(LatticeKeyOf(t.Vertex[m], last, key));
      keys[m] = Key{key.Point[0], key.Point[1], key.Point[2], key.Axis};
    }
    for (int m = 0; m < 3; ++m) {
      Key a = keys[m], b = keys[(m + 1) % 3];
      if (b < a) std::swap(a, b);
      ++uses[{a, b}];
    }
  };
  for (int n = 1; n <= store.TriangleCount; ++n) add(store.At(n));
  for (const Triangle& t : patches) add(t);
  // An edge whose two ends share a whole coordinate 0 or 2 on one axis lies
  // in an outer plane, where the surface is cut by the box.
  const auto inOuterPlane = [](const Key& a, const Key& b) {
    const int pa[3] = {std::get<0>(a), std::get<1>(a), std::get<2>(a)};
    const int pb[3] = {std::get<0>(b), std::get<1>(b), std::get<2>(b)};
    for (int axis = 0; axis < 3; ++axis) {
      const bool whole = std::get<3>(a) != axis && std::get<3>(b) != axis;
      if (whole && pa[axis] == pb[axis] && (pa[axis] == 0 || pa[axis] == 2)) return true;
    }
    return false;
  };
  int open = 0;
  for (const auto& [edge, count] : uses) {
    if (count == 1 && !inOuterPlane(edge.first, edge.second)) ++open;
  }
  return open;
}

TEST(SaddlePatchesTest, CloseTheHoleBetweenTwoCubesThatPairASaddleFaceApart) {
  // The face x = 1 between the cubes x 0..1 and x 1..2 (y, z 0..1) has
  // alternating corners; the cube on its low side is otherwise above zero
  // and the one on its high side below, so the pass pairs the face's
  // crossings differently in the two.
  auto grid = std::make_unique<ValueGrid>();
  FillLattice(*grid, 1.0,
              {{1, 0, 0, 1.0},
               {1, 1, 0, -1.0},
               {1, 1, 1, 1.0},
               {1, 0, 1, -1.0},
               {2, 0, 0, -1.0},
               {2, 1, 0, -1.0},
               {2, 1, 1, -1.0},
               {2, 0, 1, -1.0}});
  TriangleStore store;
  ExtractTriangles(*grid, store);
  ASSERT_GT(store.TriangleCount, 0);
  std::vector<Triangle> patches;
  EXPECT_GT(OpenEdges(store, patches), 0) << "the fixture has the hole";
  FindSaddlePatches(*grid, patches);
  ASSERT_EQ(patches.size(), 2u);
  EXPECT_EQ(OpenEdges(store, patches), 0);
  // The quadrilateral through the four crossings of the face x = 1.
  for (const Triangle& t : patches) {
    for (const Vector3D& v : t.Vertex) EXPECT_EQ(v.X, 1.0);
  }
}

TEST(SaddlePatchesTest, TwoSheetsCrossingAlongALineAreDrawnCrossed) {
  // F = (x - 0.5)(z - 0.5): the planes x = 0.5 and z = 0.5 crossing along
  // a line parallel to y, through the cubes x 0..1, z 0..1. The faces of
  // constant y there are saddles (y = 1 inside, y = 0 and 2 outer); the
  // pass draws two parted sheets, the patches the crossing planes.
  auto grid = std::make_unique<ValueGrid>();
  std::vector<Point> points;
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) points.push_back({i, j, k, (i - 0.5) * (k - 0.5)});
  FillLattice(*grid, 0.0, points);
  std::vector<Triangle> patches;
  FindSaddlePatches(*grid, patches);
  ASSERT_EQ(patches.size(), 10u);
  int inX = 0, inZ = 0, inY = 0;
  for (const Triangle& t : patches) {
    const auto all = [&](auto coordinate, double value) {
      return coordinate(t.Vertex[0]) == value && coordinate(t.Vertex[1]) == value &&
             coordinate(t.Vertex[2]) == value;
    };
    inX += all([](const Vector3D& v) { return v.X; }, 0.5);
    inZ += all([](const Vector3D& v) { return v.Z; }, 0.5);
    inY += all([](const Vector3D& v) { return v.Y; }, 1.0);
  }
  EXPECT_EQ(inX, 4) << "the sheet x = 0.5 through both cubes";
  EXPECT_EQ(inZ, 4) << "the sheet z = 0.5 through both cubes";
  EXPECT_EQ(inY, 2) << "the inner saddle face y = 1";
}

TEST(SaddlePatchesTest, NothingForSaddlesInOuterPlanesOrFacesThatAreNoSaddles) {
  struct Case {
    const char* Name;
    std::vector<Point> Points;
  };
  const Case cases[] = {
      {"no crossing", {}},
      {"a corner below zero", {{1, 1, 1, -1.0}}},
      {"two neighbours below zero", {{1, 1, 1, -1.0}, {1, 2, 1, -1.0}}},
      {"a saddle in the plane x = 0", {{0, 1, 0, -1.0}, {0, 0, 1, -1.0}}},
      {"a saddle in the plane z = 2", {{1, 0, 2, -1.0}, {0, 1, 2, -1.0}}},
  };
  for (const Case& c : cases) {
    auto grid = std::make_unique<ValueGrid>();
    FillLattice(*grid, 1.0, c.Points);
    std::vector<Triangle> patches(3);
    FindSaddlePatches(*grid, patches);
    EXPECT_TRUE(patches.empty()) << c.Name;
  }
}

}  // namespace
}  // namespace isoshade
