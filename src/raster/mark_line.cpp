#include "raster/mark_line.h"

#include <utility>

#include "raster/line_walk.h"

namespace isoshade {

void MarkLine(ViewImages& images, PixelPoint P1, PixelPoint P2, Rgb color) {
  Bitmap24& image = images.MemoryImage;
  // A line is drawn whole or not at all.
  if (!line_walk::Inside(image, P1) || !line_walk::Inside(image, P2)) return;
  if (P2.X < P1.X) std::swap(P1, P2);

  line_walk::RowCursor cursor(image);
  line_walk::Walk(P1, P2, [&](int x, int y) {
    std::uint8_t* pixel = cursor.Pixel(x, y);
    pixel[0] = color.Blue;
    pixel[1] = color.Green;
    pixel[2] = color.Red;
  });
}

}  // namespace isoshade
