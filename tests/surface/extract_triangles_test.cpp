#include "surface/extract_triangles.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "surface/cube_corner.h"
#include "surface/triangle_table.h"
#include "surface_test_support.h"

namespace isoshade {
namespace {

class ExtractTrianglesTest : public ::testing::Test {
 protected:
  // One cube (2 points per axis) with corner Ci holding values[i].
  void SetCube(const std::array<double, 8>& values) {
    test::FillBlock(*grid_, 2, 2, 2, [&](int i, int j, int k) {
      for (int c = 0; c < kCubeCorners; ++c) {
        if (kCornerOffset[c][0] == i && kCornerOffset[c][1] == j && kCornerOffset[c][2] == k) {
          return values[static_cast<std::size_t>(c)];
        }
      }
      return 0.0;
    });
  }

  // Where the vertex on `edge` lies when its first corner sits at `from`
  // and its second at `to` in grid units, with single-precision weight t.
  static Vector3D EdgePoint(int edge, double t) {
    const int* p = kCornerOffset[kEdgeCorners[edge].First];
    const int* q = kCornerOffset[kEdgeCorners[edge].Second];
    return {p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t, p[2] + (q[2] - p[2]) * t};
  }

  std::unique_ptr<ValueGrid> grid_ = std::make_unique<ValueGrid>();
  TriangleStore store_;
};

void ExpectSamePoint(const Vector3D& a, const Vector3D& b) {
  EXPECT_EQ(a.X, b.X);
  EXPECT_EQ(a.Y, b.Y);
  EXPECT_EQ(a.Z, b.Z);
}

TEST_F(ExtractTrianglesTest, CubesEntirelyOnOneSideEmitNothing) {
  store_.TriangleCount = 7;  // left over from an earlier run
  for (const double value : {1.0, -1.0, 0.0}) {
    SetCube({value, value, value, value, value, value, value, value});
    ExtractTriangles(*grid_, store_);
    EXPECT_EQ(store_.TriangleCount, 0) << value;
  }
}

TEST_F(ExtractTrianglesTest, SingleCornerAboveZeroGivesOneTriangleOnE0E3E8) {
  SetCube({1, -1, -1, -1, -1, -1, -1, -1});
  ExtractTriangles(*grid_, store_);
  ASSERT_EQ(store_.TriangleCount, 1);
  const Triangle& t = store_.At(1);
  ExpectSamePoint(t.Vertex[0], {0.5, 0, 0});
  ExpectSamePoint(t.Vertex[1], {0, 0.5, 0});
  ExpectSamePoint(t.Vertex[2], {0, 0, 0.5});
}

TEST_F(ExtractTrianglesTest, ZeroCountsAsNotAboveZero) {
  // C0 holds exactly 0, the others are positive: case 254, the triangle of
  // row 1, collapsed onto C0 because every edge starts at the zero.
  SetCube({0, 1, 1, 1, 1, 1, 1, 1});
  ExtractTriangles(*grid_, store_);
  ASSERT_EQ(store_.TriangleCount, 1);
  for (int m = 0; m < 3; ++m) ExpectSamePoint(store_.At(1).Vertex[m], {0, 0, 0});
}

TEST_F(ExtractTrianglesTest, ComplementCasesEmitTheSameTrianglesInTheSameOrder) {
  // Case 3 (C0, C1 above zero) and case 252, with mirrored values.
  const std::array<double, 8> values = {2, 3, -1, -4, -2, -0.5, -3, -1};
  std::array<double, 8> mirrored;
  for (std::size_t c = 0; c < 8; ++c) mirrored[c] = -values[c];

  SetCube(values);
  ExtractTriangles(*grid_, store_);
  ASSERT_EQ(store_.TriangleCount, 2);
  const Triangle first = store_.At(1);
  const Triangle second = store_.At(2);

  SetCube(mirrored);
  ExtractTriangles(*grid_, store_);
  ASSERT_EQ(store_.TriangleCount, 2);
  for (int m = 0; m < 3; ++m) {
    ExpectSamePoint(store_.At(1).Vertex[m], first.Vertex[m]);
    ExpectSamePoint(store_.At(2).Vertex[m], second.Vertex[m]);
    // The normals point towards increasing F, so they turn round.
    EXPECT_EQ(store_.At(1).Normal[m].X, -first.Normal[m].X);
    EXPECT_EQ(store_.At(1).Normal[m].Z, -first.Normal[m].Z);
  }
  // Row 3 is E8 E9 E3; E1 E9 E3. The weight on E8 runs from C0 (2) to C4 (-2).
  ExpectSamePoint(first.Vertex[0], EdgePoint(E8, 0.5));
  ExpectSamePoint(second.Vertex[0], EdgePoint(E1, 0.75));
}

TEST_F(ExtractTrianglesTest, ReversedEdgeInCase6IsInterpolatedFromC3TowardsC2) {
  // C1 and C2 above zero. On E2, C2 = 2 and C3 = -1: from C3 the weight is
  // 1/3 in single precision; from C2 it would be 2/3, which rounds apart.
  SetCube({-1, 1, 2, -1, -1, -1, -1, -1});
  ExtractTriangles(*grid_, store_);
  ASSERT_EQ(store_.TriangleCount, 2);
  const double third = 0.3333333432674408;
  EXPECT_EQ(store_.At(2).Vertex[0].X, third);
  EXPECT_NE(store_.At(2).Vertex[0].X, 1.0 - 0.6666666865348816);
  EXPECT_EQ(store_.At(2).Vertex[0].Y, 1.0);
}

// The cube pass must visit x fastest, then y, then z. Each cube's vertices
// are compared with those of the same eight values extracted alone.
TEST_F(ExtractTrianglesTest, CubesAreWalkedXFastestThenYThenZ) {
  constexpr int nx = 4, ny = 3, nz = 3;
  auto value = [](int i, int j, int k) {
    // A pattern with sign changes in most cubes and no zero.
    return std::sin(1.7 * i + 0.3) * std::cos(2.3 * j - 0.4) + 0.37 * std::sin(1.1 * k + 2.0 * i);
  };
  std::vector<Vector3D> expected;
  for (int z = 0; z < nz - 1; ++z) {
    for (int y = 0; y < ny - 1; ++y) {
      for (int x = 0; x < nx - 1; ++x) {
        std::array<double, 8> corners;
        for (int c = 0; c < kCubeCorners; ++c) {
          corners[static_cast<std::size_t>(c)] =
              value(x + kCornerOffset[c][0], y + kCornerOffset[c][1], z + kCornerOffset[c][2]);
        }
        SetCube(corners);
        ExtractTriangles(*grid_, store_);
        for (int n = 1; n <= store_.TriangleCount; ++n) {
          for (const Vector3D& v : store_.At(n).Vertex)
            expected.push_back({v.X + x, v.Y + y, v.Z + z});
        }
      }
    }
  }
  ASSERT_GE(expected.size(), 3u * 20u);

  test::FillBlock(*grid_, nx, ny, nz, value);
  ExtractTriangles(*grid_, store_);
  ASSERT_EQ(static_cast<std::size_t>(store_.TriangleCount) * 3, expected.size());
  for (int n = 1; n <= store_.TriangleCount; ++n) {
    for (int m = 0; m < 3; ++m) {
      SCOPED_TRACE(n);
      ExpectSamePoint(store_.At(n).Vertex[m], expected[static_cast<std::size_t>(3 * (n - 1) + m)]);
    }
  }
}

TEST_F(ExtractTrianglesTest, ASmallerRunIsNotDisturbedByWhatALargerOneLeft) {
  // First a full grid of large values, then a 6 x 5 x 4 block with the plane
  // F = i - 2.5. Every gradient inside the new block, last layers included,
  // is (1, 0, 0).
  test::FillBlock(*grid_, kGridMaxPoints, kGridMaxPoints, kGridMaxPoints,
                  [](int i, int j, int k) { return 1e6 + i * j - k; });
  test::FillBlock(*grid_, 6, 5, 4, [](int i, int, int) { return i - 2.5; });
  ExtractTriangles(*grid_, store_);
  ASSERT_EQ(store_.TriangleCount, 2 * 4 * 3);  // one quad per cube of the x = 2 layer
  for (int n = 1; n <= store_.TriangleCount; ++n) {
    for (int m = 0; m < 3; ++m) {
      EXPECT_EQ(store_.At(n).Vertex[m].X, 2.5);
      EXPECT_EQ(store_.At(n).Normal[m].X, 1.0);
      EXPECT_EQ(store_.At(n).Normal[m].Y, 0.0);
      EXPECT_EQ(store_.At(n).Normal[m].Z, 0.0);
    }
  }
}

TEST_F(ExtractTrianglesTest, CountsReachingPastTheGridExtractNothing) {
  SetCube({1, -1, -1, -1, -1, -1, -1, -1});
  grid_->GridCountY = 255;  // what a single sampled point would wrap to
  ExtractTriangles(*grid_, store_);
  EXPECT_EQ(store_.TriangleCount, 0);
}

// A wavy surface over the full grid makes far more triangles than the
// initial 50,000; the store grows and keeps every one of them, and a second
// run reuses the grown store without reallocating.
TEST_F(ExtractTrianglesTest, StoreGrowsAndKeepsEveryTriangle) {
  auto wave = [](int i, int j, int k) {
    return std::sin(0.21 * i) * std::cos(0.17 * j) + std::sin(0.19 * k) - 0.1;
  };
  test::FillBlock(*grid_, kGridMaxPoints, kGridMaxPoints, kGridMaxPoints, wave);

  // How many triangles the table promises, cube by cube.
  int promised = 0;
  for (int z = 0; z < kGridMaxPoints - 1; ++z) {
    for (int y = 0; y < kGridMaxPoints - 1; ++y) {
      for (int x = 0; x < kGridMaxPoints - 1; ++x) {
        int k = 0;
        for (int c = 0; c < kCubeCorners; ++c) {
          if (wave(x + kCornerOffset[c][0], y + kCornerOffset[c][1], z + kCornerOffset[c][2]) > 0) {
            k |= 1 << c;
          }
        }
        promised += kTriangleTable[static_cast<std::size_t>(k)].TriangleCount;
      }
    }
  }
  ASSERT_GT(promised, 2 * kInitialTriangleCapacity);

  ExtractTriangles(*grid_, store_);
  ASSERT_EQ(store_.TriangleCount, promised);
  ASSERT_GT(store_.Slots.size(), static_cast<std::size_t>(promised));
  // Every stored triangle is a real one: each vertex lies in the block on a
  // lattice edge (two whole coordinates).
  for (int n = 1; n <= store_.TriangleCount; ++n) {
    for (const Vector3D& v : store_.At(n).Vertex) {
      const int whole =
          (v.X == std::floor(v.X)) + (v.Y == std::floor(v.Y)) + (v.Z == std::floor(v.Z));
      ASSERT_GE(whole, 2) << n;
      ASSERT_TRUE(v.X >= 0 && v.X <= 100 && v.Y >= 0 && v.Y <= 100 && v.Z >= 0 && v.Z <= 100);
    }
  }
  const Triangle last = store_.At(store_.TriangleCount);
  const Triangle first = store_.At(1);

  // Same grid again: the grown store is reused as it is, with identical results.
  const Triangle* slots = store_.Slots.data();
  const std::size_t capacity = store_.Slots.size();
  ExtractTriangles(*grid_, store_);
  EXPECT_EQ(store_.Slots.data(), slots);
  EXPECT_EQ(store_.Slots.size(), capacity);
  EXPECT_EQ(store_.TriangleCount, promised);
  for (int m = 0; m < 3; ++m) {
    ExpectSamePoint(store_.At(1).Vertex[m], first.Vertex[m]);
    ExpectSamePoint(store_.At(store_.TriangleCount).Vertex[m], last.Vertex[m]);
  }
}

}  // namespace
}  // namespace isoshade
