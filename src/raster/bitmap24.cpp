#include "raster/bitmap24.h"

#include <algorithm>

namespace isoshade {

namespace {

int ClampSide(int side) { return std::clamp(side, 0, kMaxBitmapSide); }

}  // namespace

Bitmap24::Bitmap24(int width, int height)
    : width_(ClampSide(width)),
      height_(ClampSide(height)),
      // Rows start on 4-byte boundaries so a toolkit image can show this
      // memory directly.
      stride_((3 * width_ + 3) / 4 * 4),
      bytes_(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_),
             std::uint8_t{255}) {}

}  // namespace isoshade
