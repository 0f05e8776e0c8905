// Small vector operations: difference, dot product (the only one, shared by
// the view, the tracer and the mesh builders), length and the signed cosine
// of the angle between two vectors (0 for a near-zero one).
#pragma once

#include "base/vector3d.h"

namespace isoshade {

// VecSub(a, b) is b - a, not a - b: the first argument is subtracted from
// the second, giving the vector that leads from point a to point b.
Vector3D VecSub(const Vector3D& a, const Vector3D& b);

// a.x*b.x + a.y*b.y + a.z*b.z, summed left to right: every caller, the
// mesh builders' inner loops among them, gets the same bits. Inline, so a
// hot loop pays no call for it.
inline double Dot(const Vector3D& a, const Vector3D& b) {
  return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

// The length of a: the square root of Dot(a, a).
double Norm(const Vector3D& a);

// Cosine of the angle between a and b, from -1 to 1. A vector shorter than
// 1e-25 has no direction to speak of, so the result is then 0.
double CosAngle(const Vector3D& a, const Vector3D& b);

}  // namespace isoshade
