#include "view/shade_vertex.h"

#include <cmath>

#include "base/vector_ops.h"

namespace isoshade {

Rgb ShadeVertex(const ViewState& view, const Vector3D& normal) {
  double brightness = std::fabs(CosAngle(normal, view.LightDir));
  // Rounding can put the cosine a hair above 1, which truncates to the same
  // byte as 1; a normal with non-finite components has no brightness.
  if (!(brightness <= 1.0)) brightness = brightness > 1.0 ? 1.0 : 0.0;
  return Scaled(SurfaceColor(view), brightness);
}

}  // namespace isoshade
