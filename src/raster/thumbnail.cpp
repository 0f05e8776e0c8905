/*
 * Sums each block afresh for every channel and clips pixel by pixel on the sheet, so left and top
 * may be negative.
 */
#include "raster/thumbnail.h"

namespace isoshade {

void PlaceThumbnail(const Bitmap24& picture, int factor, Bitmap24& sheet, int left, int top) {
  if (factor < 1) return;
  const int width = picture.Width() / factor;
  const int height = picture.Height() / factor;
  const int area = factor * factor;
  for (int y = 0; y < height; ++y) {
    const int sheetY = top + y;
    if (sheetY < 0 || sheetY >= sheet.Height()) continue;
    std::uint8_t* to = sheet.Row(sheetY);
    for (int x = 0; x < width; ++x) {
      const int sheetX = left + x;
      if (sheetX < 0 || sheetX >= sheet.Width()) continue;
      for (int channel = 0; channel < 3; ++channel) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy) {
          const std::uint8_t* from = picture.Row(y * factor + dy) + 3 * x * factor + channel;
          for (int dx = 0; dx < factor; ++dx) sum += from[3 * dx];
        }
        // Half the area added before the integer division rounds halves up: with factor 2, a sum
        // of 10 gives (10 + 2) / 4 = 3, not 2.
        to[3 * sheetX + channel] = static_cast<std::uint8_t>((sum + area / 2) / area);
      }
    }
  }
}

}  // namespace isoshade
