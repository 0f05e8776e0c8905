// Shared helpers of the view tests: frame access, the default view, and
// the drawn and left-out triangles counted the plain way.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "base/render_settings.h"
#include "base/vector3d.h"
#include "base/view_state.h"
#include "surface/triangle_store.h"
#include "view/drawn_counts.h"
#include "view/grid_to_scene.h"
#include "view/project_central.h"
#include "view/to_screen_plane.h"
#include "view/window_mapping.h"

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

// What a drawing of the store in a width x height picture fills and leaves
// out, found apart from the passes: each corner through GridToScene,
// ProjectCentral, ToScreenPlane, MapX and MapY (left out at the eye when a
// stage has no answer), then the whole triangle inside the picture or not.
inline DrawnCounts CountByProjection(const TriangleStore& store, const RenderSettings& settings,
                                     const ViewState& view, int width, int height) {
  DrawnCounts counts;
  for (int k = 1; k <= store.TriangleCount; ++k) {
    bool placed = true;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int m = 0; m < 3 && placed; ++m) {
      const std::optional<Vector3D> projected =
          ProjectCentral(view, GridToScene(view, settings, store.At(k).Vertex[m]));
      std::optional<std::int32_t> x, y;
      if (projected) {
        const ScreenPoint screen = ToScreenPlane(view, *projected);
        x = MapX(view, screen.U);
        y = MapY(view, screen.V);
      }
      placed = x && y;
      if (!placed) break;
      minX = m == 0 ? *x : std::min(minX, int{*x});
      maxX = m == 0 ? *x : std::max(maxX, int{*x});
      minY = m == 0 ? *y : std::min(minY, int{*y});
      maxY = m == 0 ? *y : std::max(maxY, int{*y});
    }
    if (!placed) {
      ++counts.AtEye;
    } else if (minX < 0 || maxX >= width || minY < 0 || maxY >= height) {
      ++counts.PastEdge;
    } else {
      ++counts.Drawn;
    }
  }
  return counts;
}

inline void ExpectCounts(const DrawnCounts& actual, const DrawnCounts& expected) {
  EXPECT_EQ(actual.Drawn, expected.Drawn);
  EXPECT_EQ(actual.AtEye, expected.AtEye);
  EXPECT_EQ(actual.PastEdge, expected.PastEdge);
}

}  // namespace isoshade::testing
