#include "base/vector_ops.h"

#include <cmath>

namespace isoshade {

namespace {
// Below this length a vector (in practice a vanishing gradient) is treated
// as having no direction.
constexpr double kMinDirectionLength = 1e-25;
}  // namespace

Vector3D VecSub(const Vector3D& a, const Vector3D& b) {
  return Vector3D{b.X - a.X, b.Y - a.Y, b.Z - a.Z};
}

double Norm(const Vector3D& a) { return std::sqrt(Dot(a, a)); }

double CosAngle(const Vector3D& a, const Vector3D& b) {
  const double lengthA = Norm(a);
  const double lengthB = Norm(b);
  if (lengthA < kMinDirectionLength || lengthB < kMinDirectionLength) return 0.0;
  // Divided one length at a time, in this order, so the result is
  // reproducible to the last bit.
  return Dot(a, b) / lengthA / lengthB;
}

}  // namespace isoshade
