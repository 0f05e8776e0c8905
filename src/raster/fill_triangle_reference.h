// Paints the triangle P1 P2 P3 into the visible Image, colours interpolated
// from its corners (R1,G1,B1 at P1, ...); nothing unless it lies wholly inside.
#pragma once

#include <cstdint>

#include "raster/pixel_point.h"
#include "raster/view_images.h"

namespace isoshade {

// Uses MemoryImage as scratch for the edge marks and leaves it white again.
void FillTriangle(ViewImages& images, PixelPoint P1, PixelPoint P2, PixelPoint P3, std::uint8_t R1,
                  std::uint8_t G1, std::uint8_t B1, std::uint8_t R2, std::uint8_t G2,
                  std::uint8_t B2, std::uint8_t R3, std::uint8_t G3, std::uint8_t B3);

}  // namespace isoshade
