// The picture as a canvas takes it. In: a 24-bit bitmap (rows top to
// bottom, blue, green, red, padded rows). Out: width x height pixels of
// red, green, blue, alpha 255, four bytes each, rows unpadded.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/bitmap24.h"

namespace isoshade::web {

// Resizes rgba to 4 * width * height bytes (keeping its memory when it is
// large enough) and fills it from bitmap.
void CopyToRgba(const Bitmap24& bitmap, std::vector<std::uint8_t>& rgba);

}  // namespace isoshade::web
