// The surface colour as the window system's colour value and back.
// In: the view state's three channels, or a value red + 256*green +
// 65536*blue. Out: that value, or the three channels written into the view.
#pragma once

#include <cstdint>

#include "base/view_state.h"

namespace isoshade {

// red + 256 * green + 65536 * blue of the surface colour.
std::uint32_t SurfaceColorValue(const ViewState& view);

// Splits a colour value c (0 to 16777215) into the surface colour:
// SurfaceBlue = c div 65536, SurfaceGreen = (c - 65536 * SurfaceBlue) div 256,
// SurfaceRed = the lowest byte of c.
void SetSurfaceColor(ViewState& view, std::uint32_t colorValue);

}  // namespace isoshade
