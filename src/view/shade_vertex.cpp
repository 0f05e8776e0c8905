#include "view/shade_vertex.h"

#include <cmath>
#include <cstdint>

#include "base/vector_ops.h"

namespace isoshade {

namespace {

std::uint8_t Scaled(std::uint8_t channel, double brightness) {
  // Truncated toward zero; brightness lies in 0..1, so this stays a byte.
  return static_cast<std::uint8_t>(static_cast<double>(channel) * brightness);
}

}  // namespace

Rgb ShadeVertex(const ViewState& view, const Vector3D& normal) {
  double brightness = std::fabs(CosAngle(normal, view.LightDir));
  // Rounding can put the cosine a hair above 1, which truncates to the same
  // byte as 1; a normal with non-finite components has no brightness.
  if (!(brightness <= 1.0)) brightness = brightness > 1.0 ? 1.0 : 0.0;
  return Rgb{Scaled(view.SurfaceRed, brightness), Scaled(view.SurfaceGreen, brightness),
             Scaled(view.SurfaceBlue, brightness)};
}

}  // namespace isoshade
