// The few operations on Vector3D the mesh builders need beside Dot
// (base/vector_ops.h): difference, cross product, a running sum and the unit
// vector. Each is written in one fixed order of operations, so every caller
// gets the same bits.
#pragma once

#include <cmath>

#include "base/vector3d.h"
#include "base/vector_ops.h"

namespace isoshade {

inline Vector3D Minus(const Vector3D& a, const Vector3D& b) {
  return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}

inline Vector3D Cross(const Vector3D& a, const Vector3D& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

inline void Add(Vector3D& sum, const Vector3D& v) {
  sum.X += v.X;
  sum.Y += v.Y;
  sum.Z += v.Z;
}

// The unit vector along v; false (v untouched) when v has no usable
// direction: zero length, or a length that overflows or is NaN.
inline bool Normalize(Vector3D& v) {
  const double length = std::sqrt(Dot(v, v));
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  v = {v.X / length, v.Y / length, v.Z / length};
  return true;
}

}  // namespace isoshade
