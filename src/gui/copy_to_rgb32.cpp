#include "gui/copy_to_rgb32.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace isoshade {

namespace {

// 0xFFRRGGBB from the blue, green and red bytes at `pixel`.
std::uint32_t Rgb32At(const std::uint8_t* pixel) {
  return 0xFF000000u | static_cast<std::uint32_t>(pixel[2]) << 16 |
         static_cast<std::uint32_t>(pixel[1]) << 8 | pixel[0];
}

void CopyRow(const std::uint8_t* from, std::uint32_t* to, int count) {
  int x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Four bytes at a time hold blue, green, red and the next pixel's blue;
    // the fourth byte is replaced by 0xFF. The last pixel of the span is
    // copied byte by byte, so no read goes past its red byte.
    for (; x + 1 < count; ++x) {
      std::uint32_t word;
      std::memcpy(&word, from + 3 * x, sizeof word);
      to[x] = word | 0xFF000000u;
    }
  }
  for (; x < count; ++x) to[x] = Rgb32At(from + 3 * x);
}

}  // namespace

void CopyToRgb32(const Bitmap24& bitmap, const QRect& area, QImage& image) {
  if (image.format() != QImage::Format_RGB32) return;
  // Clipped to both, so neither is read or written outside its pixels.
  const QRect copied = area & QRect(0, 0, bitmap.Width(), bitmap.Height()) & image.rect();
  if (copied.isEmpty()) return;
  for (int y = copied.top(); y <= copied.bottom(); ++y) {
    auto* to = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    CopyRow(bitmap.Row(y) + 3 * copied.left(), to + copied.left(), copied.width());
  }
}

}  // namespace isoshade
