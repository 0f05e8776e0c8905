// Saves a 24-bit bitmap as an 8-bit RGB PNG file, whole or not at all.
// Returns "" on success, otherwise "cannot write 'path': reason".
#pragma once

#include <string>

#include "raster/bitmap24.h"

namespace isoshade {

std::string WritePng(const Bitmap24& bitmap, const std::string& path);

}  // namespace isoshade
