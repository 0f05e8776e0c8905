// Draws a line from P1 (first colour) to P2 (second colour) on the visible
// Image, the colour changing evenly; nothing at all unless both ends lie inside.
#pragma once

#include <cstdint>

#include "raster/pixel_point.h"
#include "raster/view_images.h"

namespace isoshade {

void ShadeLine(ViewImages& images, PixelPoint P1, PixelPoint P2, std::uint8_t red1,
               std::uint8_t green1, std::uint8_t blue1, std::uint8_t red2, std::uint8_t green2,
               std::uint8_t blue2);

}  // namespace isoshade
