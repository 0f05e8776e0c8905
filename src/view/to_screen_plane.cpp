#include "view/to_screen_plane.h"

namespace isoshade {

ScreenPoint ToScreenPlane(const ViewState& view, const Vector3D& x) {
  // ScreenBasis holds, row by row for world x, y, z: the U then V component.
  const double* basis = view.ScreenBasis;
  return ScreenPoint{basis[0] * x.X + basis[2] * x.Y + basis[4] * x.Z,
                     basis[1] * x.X + basis[3] * x.Y + basis[5] * x.Z};
}

}  // namespace isoshade
