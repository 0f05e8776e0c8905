// In: a picture, the colour function's value at each of its pixels (row by
// row, NaN where no surface is drawn or no value was found), the pixel
// step the values were found at and the look's bands. Out: level lines,
// one pixel wide, where a pixel's band differs from its right or lower
// neighbour's: the pixel darkened to kLevelLineShade.
#pragma once

#include "raster/bitmap24.h"
#include "view/color_stage.h"

namespace isoshade {

// Only pixels whose column and row are multiples of `step` are compared
// (with the neighbours `step` away), and each marks its step x step block.
void MarkLevelLines(Bitmap24& image, const double* values, int step, const ColorStage& look);

}  // namespace isoshade
