// Saves the visible picture as a PNG file, whole or not at all. In: the
// bitmap and a path. Out: an empty text, or the reason nothing was saved.
#pragma once

#include <QString>

#include "raster/bitmap24.h"

namespace isoshade {

// Writes to a temporary file beside `path` and renames it over `path` only
// when the whole PNG has been written; a failure leaves `path` untouched.
QString SavePicturePng(const Bitmap24& bitmap, const QString& path);

}  // namespace isoshade
