// Paints the triangle P1 P2 P3 into the visible Image, colours interpolated
// from its corners (C1 at P1, ...); nothing unless it lies wholly inside.
// The reference form of FillTriangle, written as the algorithm reads: edges
// marked on the hidden image, each row scanned for its span. FillTriangle
// must leave the same pixels (tests/raster/fill_triangle_reference_test.cpp).
#pragma once

#include "base/rgb.h"
#include "raster/pixel_point.h"
#include "raster/view_images.h"

namespace isoshade {

// Uses MemoryImage as scratch for the edge marks and leaves it white again.
void FillTriangleReference(ViewImages& images, PixelPoint P1, PixelPoint P2, PixelPoint P3, Rgb C1,
                           Rgb C2, Rgb C3);

}  // namespace isoshade
