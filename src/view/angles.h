// Angles as typed (degrees) into radians, times pi/180; and the unit
// direction (cos a*cos b, sin a*cos b, sin b) of a horizontal and a vertical angle.
#pragma once

#include <cmath>
#include <numbers>

#include "base/vector3d.h"

namespace isoshade {

inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

inline double DegreesToRadians(double degrees) { return degrees * kRadiansPerDegree; }

// The horizontal angle turns about the z axis from +x towards +y; the
// vertical angle is the elevation above the xy-plane. Both in radians.
inline Vector3D AngleDirection(double horizontal, double vertical) {
  const double cosVertical = std::cos(vertical);
  return Vector3D{std::cos(horizontal) * cosVertical, std::sin(horizontal) * cosVertical,
                  std::sin(vertical)};
}

}  // namespace isoshade
