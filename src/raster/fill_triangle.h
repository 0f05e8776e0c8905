// In: three pixel corners and a colour for each (C1 at P1, ...). Out: the
// triangle painted into the visible Image, colours interpolated from its
// corners; nothing unless it lies wholly inside. Exactly the pixels of
// FillTriangleReference (tests/raster/fill_triangle_reference_test.cpp).
#pragma once

#include "base/rgb.h"
#include "raster/pixel_point.h"
#include "raster/view_images.h"

namespace isoshade {

// Finds each row's span from the walks of the three shaded edges instead of
// marking them on MemoryImage and scanning it, which needs the hidden image
// to be white (as every fill leaves it); MemoryImage is not touched. The
// edges are not painted: every edge pixel lies inside its row's span, which
// paints over it, so only the edge colours at the span ends matter. Taller
// triangles than the row buffer holds are handed to FillTriangleReference.
void FillTriangle(ViewImages& images, PixelPoint P1, PixelPoint P2, PixelPoint P3, Rgb C1, Rgb C2,
                  Rgb C3);

// The tallest triangle, in rows, that FillTriangle fills from its own row
// buffer.
inline constexpr int kFillTriangleMaxRows = 512;

// FillTriangle restricted to the picture rows firstRow..endRow-1: the same
// containment test on the whole triangle, the same edge walks, and of its
// spans only those in the band, each with exactly the pixels FillTriangle
// gives it. Two threads may fill disjoint bands of one picture at once.
// Needs a triangle under kFillTriangleMaxRows rows high (which every
// triangle inside a picture of at most that height is); a taller one is
// left to FillTriangle and nothing is drawn here.
void FillTriangleRows(ViewImages& images, PixelPoint P1, PixelPoint P2, PixelPoint P3, Rgb C1,
                      Rgb C2, Rgb C3, int firstRow, int endRow);

}  // namespace isoshade
