/*
 * Packs the view's three colour bytes into one integer, red lowest, and unpacks such an integer
 * into them.
 */
#include "gui/color_value.h"

namespace isoshade {

std::uint32_t SurfaceColorValue(const ViewState& view) {
  return std::uint32_t{view.SurfaceRed} + 256u * view.SurfaceGreen + 65536u * view.SurfaceBlue;
}

void SetSurfaceColor(ViewState& view, std::uint32_t colorValue) {
  const std::uint32_t blue = colorValue / 65536u;
  // The cast keeps eight bits, so 0x01020304 gives blue 2 and its top byte is dropped.
  view.SurfaceBlue = static_cast<std::uint8_t>(blue);
  view.SurfaceGreen = static_cast<std::uint8_t>((colorValue - 65536u * blue) / 256u);
  view.SurfaceRed = static_cast<std::uint8_t>(colorValue & 0xFFu);
}

}  // namespace isoshade
