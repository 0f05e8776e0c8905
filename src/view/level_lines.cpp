/*
 * Darkens pixels in place where the band of a value changes to the right or downwards. Bands come
 * from the value array, not from the picture, so pixels already darkened do not affect later
 * comparisons.
 */
#include "view/level_lines.h"

#include <cstddef>
#include <cstdint>

namespace isoshade {

void MarkLevelLines(Bitmap24& image, const double* values, int step, const ColorStage& look) {
  if (!look.HasLines()) return;
  const int width = image.Width();
  const int height = image.Height();
  const auto at = [&](int x, int y) {
    return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  };
  const auto differs = [&](int band, int x, int y) {
    if (x >= width || y >= height) return false;
    const int other = look.BandOf(at(x, y));
    return other >= 0 && other != band;
  };
  // The step must be at least 1, or the loops would not advance.
  for (int y = 0; y < height; y += step) {
    for (int x = 0; x < width; x += step) {
      const int band = look.BandOf(at(x, y));
      // With step 1 and bands 2, 2, 3 along a row, the second pixel is darkened for its right
      // neighbour.
      if (band < 0 || !(differs(band, x + step, y) || differs(band, x, y + step))) continue;
      for (int fy = y; fy < y + step && fy < height; ++fy) {
        std::uint8_t* row = image.Row(fy);
        for (int fx = x; fx < x + step && fx < width; ++fx) {
          for (int c = 0; c < 3; ++c) {
            std::uint8_t& byte = row[3 * fx + c];
            byte = static_cast<std::uint8_t>(static_cast<double>(byte) * kLevelLineShade);
          }
        }
      }
    }
  }
}

}  // namespace isoshade
