// In: a vertex normal (any length); LightDir and the surface colour of the view state.
// Out: the vertex colour, each surface channel scaled by |cos| of the angle to the light.
#pragma once

#include <cstdint>

#include "base/rgb.h"
#include "base/vector3d.h"
#include "base/view_state.h"

namespace isoshade {

// Both sides of the surface are lit alike; a normal perpendicular to the
// light, or too short to have a direction, gives black. Channels truncate.
Rgb ShadeVertex(const ViewState& view, const Vector3D& normal);

// The surface colour of the view state.
inline Rgb SurfaceColor(const ViewState& view) { return view.Surface; }

// Each channel of a colour times a brightness in 0..1, truncated toward
// zero (so it stays a byte): the shading law of a vertex.
inline Rgb Scaled(Rgb color, double brightness) {
  const auto channel = [brightness](std::uint8_t c) {
    return static_cast<std::uint8_t>(static_cast<double>(c) * brightness);
  };
  return Rgb{channel(color.Red), channel(color.Green), channel(color.Blue)};
}

}  // namespace isoshade
