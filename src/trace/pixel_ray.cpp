#include "trace/pixel_ray.h"

#include <cmath>

#include "base/vector_ops.h"

namespace isoshade {

namespace {

Vector3D Cross(const Vector3D& a, const Vector3D& b) {
  return Vector3D{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

bool IsFinite(const Vector3D& a) {
  return std::isfinite(a.X) && std::isfinite(a.Y) && std::isfinite(a.Z);
}

}  // namespace

std::optional<Ray> PixelRay(const ViewState& view, PixelPoint pixel) {
  if (view.MapScaleX == 0.0 || view.MapScaleY == 0.0) return std::nullopt;
  // The mapping is x = MapScaleX * u + MapOffsetX, y = MapOffsetY - MapScaleY * v.
  const double u = (pixel.X - view.MapOffsetX) / view.MapScaleX;
  const double v = (view.MapOffsetY - pixel.Y) / view.MapScaleY;

  // The point of the picture plane with these picture coordinates, by
  // Cramer's rule on the rows U, V, N: X = (u (V x N) + v (N x U)) / det
  // with det = U . (V x N); the right-hand side of N.X = 0 adds nothing.
  const double* basis = view.ScreenBasis;
  const Vector3D axisU{basis[0], basis[2], basis[4]};
  const Vector3D axisV{basis[1], basis[3], basis[5]};
  const Vector3D& normal = view.ViewNormal;
  const Vector3D vn = Cross(axisV, normal);
  const Vector3D nu = Cross(normal, axisU);
  const double det = Dot(axisU, vn);
  if (det == 0.0) return std::nullopt;
  const Vector3D onPlane{(u * vn.X + v * nu.X) / det, (u * vn.Y + v * nu.Y) / det,
                         (u * vn.Z + v * nu.Z) / det};

  // An eye in the picture plane sees every point there edge on.
  const Vector3D& eye = view.Eye;
  if (Dot(normal, eye) == 0.0) return std::nullopt;
  Vector3D towards = VecSub(eye, onPlane);
  if (Norm(towards) == 0.0) {
    // An eye a hair from the plane (1e-300) sees the pixel under it along
    // a vector whose squares underflow: measured in its largest part.
    const double largest =
        std::fmax(std::fabs(towards.X), std::fmax(std::fabs(towards.Y), std::fabs(towards.Z)));
    if (largest > 0.0) {
      towards = Vector3D{towards.X / largest, towards.Y / largest, towards.Z / largest};
    }
  }
  const double length = Norm(towards);
  if (!(length > 0.0) || !std::isfinite(length) || !IsFinite(eye)) return std::nullopt;
  const Ray ray{eye, Vector3D{towards.X / length, towards.Y / length, towards.Z / length}};
  if (!IsFinite(ray.Direction)) return std::nullopt;
  return ray;
}

}  // namespace isoshade
