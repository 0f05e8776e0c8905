/*
 * Packs the surface colour's three bytes into one integer, red lowest, and unpacks such an integer
 * again.
 */
#include "gui/color_value.h"

namespace isoshade {

std::uint32_t SurfaceColorValue(const ViewState& view) {
  const Rgb& color = view.Surface;
  return std::uint32_t{color.Red} + 256u * color.Green + 65536u * color.Blue;
}

void SetSurfaceColor(ViewState& view, std::uint32_t colorValue) {
  const std::uint32_t blue = colorValue / 65536u;
  // For 197121 blue is 3, leaving 513, so green is 2 and red 1; beyond 16777215 the cast drops
  // blue's higher bits.
  view.Surface = Rgb{static_cast<std::uint8_t>(colorValue & 0xFFu),
                     static_cast<std::uint8_t>((colorValue - 65536u * blue) / 256u),
                     static_cast<std::uint8_t>(blue)};
}

}  // namespace isoshade
