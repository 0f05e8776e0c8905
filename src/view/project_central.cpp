#include "view/project_central.h"

#include <cmath>

namespace isoshade {

std::optional<Vector3D> ProjectCentral(const ViewState& view, const Vector3D& p) {
  const Vector3D& n = view.ViewNormal;
  const Vector3D& e = view.Eye;

  // t = -(N.E) / N.(P - E) scales the ray from the eye through P so that it
  // ends in the picture plane.
  const double numerator = -n.X * e.X - n.Y * e.Y - n.Z * e.Z;
  const double denominator = (p.X - e.X) * n.X + (p.Y - e.Y) * n.Y + (p.Z - e.Z) * n.Z;

  // In front of the eye means on the side of the eye plane where the picture
  // plane is, which is where t comes out positive. With the eye on the
  // ViewNormal side of the origin (a positive distance) that is
  // N.(P - E) < 0. A zero denominator is a point in the eye plane itself.
  if (denominator == 0.0) return std::nullopt;
  const double t = numerator / denominator;
  if (!(t > 0.0) || !std::isfinite(t)) return std::nullopt;

  const Vector3D image{(p.X - e.X) * t + e.X, (p.Y - e.Y) * t + e.Y, (p.Z - e.Z) * t + e.Z};
  if (!std::isfinite(image.X) || !std::isfinite(image.Y) || !std::isfinite(image.Z)) {
    return std::nullopt;
  }
  return image;
}

}  // namespace isoshade
