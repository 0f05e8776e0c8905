#include "raster/mark_line.h"

#include <utility>

#include "raster/line_walk.h"

namespace isoshade {

void MarkLine(ViewImages& images, PixelPoint P1, PixelPoint P2, std::uint8_t red,
              std::uint8_t green, std::uint8_t blue) {
  Bitmap24& image = images.MemoryImage;
  // A line is drawn whole or not at all.
  if (!line_walk::Inside(image, P1) || !line_walk::Inside(image, P2)) return;
  if (P2.X < P1.X) std::swap(P1, P2);

  line_walk::RowCursor cursor(image);
  line_walk::Walk(P1, P2, [&](int x, int y) {
    std::uint8_t* pixel = cursor.Pixel(x, y);
    pixel[0] = blue;
    pixel[1] = green;
    pixel[2] = red;
  });
}

}  // namespace isoshade
