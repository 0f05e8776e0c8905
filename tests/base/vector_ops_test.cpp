/*
 * Checks the vector helpers on small hand-computed values, exactly where each step is exact in
 * binary and within 1e-15 for the cosine.
 */
#include "base/vector_ops.h"

#include <gtest/gtest.h>

namespace isoshade {
namespace {

TEST(VectorOps, VecSubPointsFromFirstToSecond) {
  const Vector3D d = VecSub(Vector3D{1, 2, 3}, Vector3D{4, 0, -3});
  EXPECT_EQ(d.X, 3.0);
  EXPECT_EQ(d.Y, -2.0);
  EXPECT_EQ(d.Z, -6.0);
}

TEST(VectorOps, DotAndNorm) {
  EXPECT_EQ(Dot(Vector3D{1, 2, 3}, Vector3D{-4, 5, 0.5}), 7.5);
  EXPECT_EQ(Norm(Vector3D{2, -3, 6}), 7.0);
}

struct CosCase {
  const char* name;
  Vector3D a;
  Vector3D b;
  double expected;
};

// The rows pin where a direction starts to exist: a length of 9e-26 gives cosine 0, as a zero
// vector does, while 1e-25 itself still gives -1.
TEST(VectorOps, CosAngleTable) {
  const CosCase cases[] = {
      {"zero and any", {0, 0, 0}, {1, 2, 3}, 0.0},
      {"any and zero", {1, 2, 3}, {0, 0, 0}, 0.0},
      {"perpendicular", {1, 0, 0}, {0, 1, 0}, 0.0},
      {"parallel, different lengths", {1, 1, 0}, {2, 2, 0}, 1.0},
      {"opposite", {1, 0, 0}, {-3, 0, 0}, -1.0},
      {"sixty degrees", {1, 0, 0}, {0.5, 0.8660254037844386, 0}, 0.5},
      {"shorter than 1e-25 has no direction", {9e-26, 0, 0}, {1, 0, 0}, 0.0},
      {"exactly 1e-25 still counts", {1e-25, 0, 0}, {-1, 0, 0}, -1.0},
  };
  for (const CosCase& c : cases) {
    EXPECT_NEAR(CosAngle(c.a, c.b), c.expected, 1e-15) << c.name;
  }
}

}  // namespace
}  // namespace isoshade
