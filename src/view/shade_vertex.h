// In: a vertex normal (any length); LightDir and the surface colour of the view state.
// Out: the vertex colour, each surface channel scaled by |cos| of the angle to the light.
#pragma once

#include "base/view_state.h"
#include "raster/rgb.h"
#include "base/vector3d.h"

namespace isoshade {

// Both sides of the surface are lit alike; a normal perpendicular to the
// light, or too short to have a direction, gives black. Channels truncate.
Rgb ShadeVertex(const ViewState& view, const Vector3D& normal);

}  // namespace isoshade
