// The surface colour as the window system's colour value and back.
// In: the view state's surface colour, or a value red + 256*green +
// 65536*blue. Out: that value, or that colour written into the view.
#pragma once

#include <cstdint>

#include "base/view_state.h"

namespace isoshade {

// red + 256 * green + 65536 * blue of the surface colour.
std::uint32_t SurfaceColorValue(const ViewState& view);

// Splits a colour value c (0 to 16777215) into the surface colour:
// blue = c div 65536, green = (c - 65536 * blue) div 256, red = the lowest
// byte of c.
void SetSurfaceColor(ViewState& view, std::uint32_t colorValue);

}  // namespace isoshade
