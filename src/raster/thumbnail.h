// Shrinks a picture by a whole factor into a place of a larger one, as a
// contact sheet of many pictures needs. In: the picture, the factor, the
// sheet and the top left corner of the place. Out: each sheet pixel there
// is the mean of a factor x factor block of the picture, rounded to the
// nearest byte per channel; the parts of the place beyond the sheet, and
// a last partial block, are left out.
#pragma once

#include "raster/bitmap24.h"

namespace isoshade {

void PlaceThumbnail(const Bitmap24& picture, int factor, Bitmap24& sheet, int left, int top);

}  // namespace isoshade
