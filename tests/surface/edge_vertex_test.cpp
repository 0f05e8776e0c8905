#include "surface/edge_vertex.h"

#include <gtest/gtest.h>

#include <memory>

#include "surface_test_support.h"

namespace isoshade {
namespace {

// A 3 x 3 x 3 block holding F = i^2 + 2j + 3k^2, so the forward differences
// differ from corner to corner; the cells just beyond the block hold a stale
// 1000 that no gradient may read.
class EdgeVertexTest : public ::testing::Test {
 protected:
  static double F(int i, int j, int k) { return i * i + 2.0 * j + 3.0 * k * k; }

  void SetUp() override {
    test::FillBlock(*grid_, 4, 4, 4, [](int, int, int) { return 1000.0; });
    test::FillBlock(*grid_, 3, 3, 3, F);
  }

  CubeCorner Corner(int i, int j, int k, double f) const { return {1.0 * i, 1.0 * j, 1.0 * k, f}; }

  std::unique_ptr<ValueGrid> grid_ = std::make_unique<ValueGrid>();
};

struct WeightCase {
  double PF;
  double QF;
  double ExpectedT;  // after rounding to single precision
};

TEST_F(EdgeVertexTest, VertexAndNormalUseTheSinglePrecisionWeight) {
  const WeightCase cases[] = {
      {1.0, -1.0, 0.5},
      {1.0, -2.0, 0.3333333432674408},  // 1/3 in single precision
      {-1.0, 2.0, 0.3333333432674408},
      {0.0, 0.5, 0.0},     // P on the surface: the vertex is P
      {5e-9, -4e-9, 0.0},  // values too close to divide by: the vertex is P
      {-3.0, 1.0, 0.75},
  };
  for (const WeightCase& c : cases) {
    SCOPED_TRACE(c.PF);
    // An edge along +x from (0,1,1) to (1,1,1).
    Vector3D vertex, normal;
    EdgeVertex(Corner(0, 1, 1, c.PF), Corner(1, 1, 1, c.QF), vertex, normal, *grid_);
    EXPECT_EQ(vertex.X, c.ExpectedT);
    EXPECT_EQ(vertex.Y, 1.0);
    EXPECT_EQ(vertex.Z, 1.0);
    // Forward differences at (0,1,1): (1, 2, 9); at (1,1,1): (3, 2, 9).
    EXPECT_EQ(normal.X, (1.0 - c.ExpectedT) * 1.0 + c.ExpectedT * 3.0);
    EXPECT_EQ(normal.Y, 2.0);
    EXPECT_EQ(normal.Z, 9.0);
  }
}

TEST_F(EdgeVertexTest, AnEdgeWalkedTowardsLowerIndicesMovesPTowardsQ) {
  // Along -x from (1,2,0) to (0,2,0), P.F = 1, Q.F = -2.
  Vector3D vertex, normal;
  EdgeVertex(Corner(1, 2, 0, 1.0), Corner(0, 2, 0, -2.0), vertex, normal, *grid_);
  EXPECT_EQ(vertex.X, 1.0 - 0.3333333432674408);
  EXPECT_EQ(vertex.Y, 2.0);
  EXPECT_EQ(vertex.Z, 0.0);
}

TEST_F(EdgeVertexTest, LastSampledLayerUsesTheBackwardDifferenceInsideTheBlock) {
  // (2,2,2) is the last point along every axis of the 3-point block; its
  // forward neighbours hold the stale 1000.
  Vector3D vertex, normal;
  EdgeVertex(Corner(2, 2, 2, 1.0), Corner(2, 2, 1, -1.0), vertex, normal, *grid_);
  EXPECT_EQ(vertex.Z, 1.5);
  // Backward differences at (2,2,2): (4-1, 2, 12-3) = (3, 2, 9); forward
  // differences at (2,2,1): x is last (backward 3), y is last (2), z 9.
  EXPECT_EQ(normal.X, 3.0);
  EXPECT_EQ(normal.Y, 2.0);
  EXPECT_EQ(normal.Z, 0.5 * 9.0 + 0.5 * 9.0);
}

TEST(EdgeVertexFullGrid, CornersOnTheGridsOuterFaceStayInsideIt) {
  auto grid = std::make_unique<ValueGrid>();
  test::FillBlock(*grid, kGridMaxPoints, kGridMaxPoints, kGridMaxPoints,
                  [](int i, int j, int k) { return i + 2.0 * j + 4.0 * k - 150.0; });
  Vector3D vertex, normal;
  EdgeVertex({100, 100, 99, 10.0}, {100, 100, 100, -10.0}, vertex, normal, *grid);
  EXPECT_EQ(vertex.Z, 99.5);
  EXPECT_EQ(normal.X, 1.0);
  EXPECT_EQ(normal.Y, 2.0);
  EXPECT_EQ(normal.Z, 4.0);
}

}  // namespace
}  // namespace isoshade
