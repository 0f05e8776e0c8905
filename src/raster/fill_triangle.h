// In: three pixel corners and a colour for each, as FillTriangle takes them.
// Out: exactly the pixels FillTriangle leaves in the visible Image.
#pragma once

#include <cstdint>

#include "raster/pixel_point.h"
#include "raster/view_images.h"

namespace isoshade {

// Finds each row's span from the walks of the three shaded edges instead of
// marking them on MemoryImage and scanning it, which needs the hidden image
// to be white (as every fill leaves it); MemoryImage is not touched. The
// edges are not painted: every edge pixel lies inside its row's span, which
// paints over it, so only the edge colours at the span ends matter. Taller
// triangles than the row buffer holds are handed to FillTriangle.
void FillTriangleSpans(ViewImages& images, PixelPoint P1, PixelPoint P2, PixelPoint P3,
                       std::uint8_t R1, std::uint8_t G1, std::uint8_t B1, std::uint8_t R2,
                       std::uint8_t G2, std::uint8_t B2, std::uint8_t R3, std::uint8_t G3,
                       std::uint8_t B3);

}  // namespace isoshade
