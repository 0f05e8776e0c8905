// Turns part of the engine's 24-bit picture into the 32-bit form the window
// system paints without converting. In: the bitmap, the rectangle to copy
// and an image in QImage::Format_RGB32, normally of the bitmap's size. Out:
// the rectangle's pixels (clipped to both) hold the bitmap's colours; the
// rest of the image is left as it was, as is an image of another format.
#pragma once

#include <QImage>
#include <QRect>

#include "raster/bitmap24.h"

namespace isoshade {

void CopyToRgb32(const Bitmap24& bitmap, const QRect& area, QImage& image);

}  // namespace isoshade
