// Shared helpers of the view tests: frame access and the default view.
#pragma once

#include <gtest/gtest.h>

#include "base/vector3d.h"
#include "base/view_state.h"

namespace isoshade::testing {

// Table values are given to six decimals.
inline constexpr double kSixDecimals = 1e-6;

inline Vector3D AxisU(const ViewState& view) {
  return Vector3D{view.ScreenBasis[0], view.ScreenBasis[2], view.ScreenBasis[4]};
}

inline Vector3D AxisV(const ViewState& view) {
  return Vector3D{view.ScreenBasis[1], view.ScreenBasis[3], view.ScreenBasis[5]};
}

inline Vector3D Cross(const Vector3D& a, const Vector3D& b) {
  return Vector3D{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

inline void ExpectNear(const Vector3D& actual, const Vector3D& expected, double tolerance) {
  EXPECT_NEAR(actual.X, expected.X, tolerance);
  EXPECT_NEAR(actual.Y, expected.Y, tolerance);
  EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

}  // namespace isoshade::testing
