// Draws a line from P1 (first colour) to P2 (second colour) on the visible
// Image, the colour changing evenly; nothing at all unless both ends lie inside.
#pragma once

#include "base/rgb.h"
#include "raster/pixel_point.h"
#include "raster/view_images.h"

namespace isoshade {

void ShadeLine(ViewImages& images, PixelPoint P1, PixelPoint P2, Rgb color1, Rgb color2);

}  // namespace isoshade
