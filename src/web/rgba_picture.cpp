/*
 * Repacks the bitmap row by row, swapping blue with red and adding an opaque alpha byte.
 */
#include "web/rgba_picture.h"

#include <cstddef>

namespace isoshade::web {

void CopyToRgba(const Bitmap24& bitmap, std::vector<std::uint8_t>& rgba) {
  const std::size_t width = static_cast<std::size_t>(bitmap.Width());
  const std::size_t height = static_cast<std::size_t>(bitmap.Height());
  rgba.resize(4 * width * height);
  std::uint8_t* out = rgba.data();
  for (int y = 0; y < bitmap.Height(); ++y) {
    // Fetched anew for each y because in stops before the row's padding, while out runs on without
    // gaps.
    const std::uint8_t* in = bitmap.Row(y);
    for (std::size_t x = 0; x < width; ++x, in += 3, out += 4) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = 255;
    }
  }
}

}  // namespace isoshade::web
