// Draws a line of one colour from P1 to P2 on the hidden image MemoryImage,
// through the same pixels as ShadeLine; nothing at all unless both ends lie inside.
#pragma once

#include "base/rgb.h"
#include "raster/pixel_point.h"
#include "raster/view_images.h"

namespace isoshade {

void MarkLine(ViewImages& images, PixelPoint P1, PixelPoint P2, Rgb color);

}  // namespace isoshade
