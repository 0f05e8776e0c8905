// In: a point X of the picture plane; the ScreenBasis of the view state.
// Out: its picture coordinates u (to the right) and v (upwards).
#pragma once

#include "base/vector3d.h"
#include "base/view_state.h"

namespace isoshade {

struct ScreenPoint {
  double U = 0.0;
  double V = 0.0;
};

ScreenPoint ToScreenPlane(const ViewState& view, const Vector3D& x);

}  // namespace isoshade
