// Saves a 24-bit bitmap as an 8-bit RGB PNG file, whole or not at all.
// Returns "" on success, otherwise "cannot write 'path': reason".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raster/bitmap24.h"

namespace isoshade {

std::string WritePng(const Bitmap24& bitmap, const std::string& path);

// The same PNG in memory, for a stream that is no file (standard output).
// Returns "" and fills `png`, or the reason the encoding failed.
std::string EncodePng(const Bitmap24& bitmap, std::vector<std::uint8_t>& png);

}  // namespace isoshade
