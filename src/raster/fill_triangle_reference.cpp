#include "raster/fill_triangle_reference.h"

#include <algorithm>

#include "raster/mark_line.h"
#include "raster/shade_line.h"

namespace isoshade {

namespace {

// Edge marks on the hidden image; its rest colour is white.
constexpr std::uint8_t kMark = 254;
constexpr std::uint8_t kRest = 255;

bool IsMarked(const std::uint8_t* row, int x) {
  const std::uint8_t* pixel = row + 3 * x;
  return pixel[0] == kMark && pixel[1] == kMark && pixel[2] == kMark;
}

void MarkEdges(ViewImages& images, PixelPoint P1, PixelPoint P2, PixelPoint P3,
               std::uint8_t level) {
  const Rgb color{level, level, level};
  MarkLine(images, P1, P2, color);
  MarkLine(images, P2, P3, color);
  MarkLine(images, P1, P3, color);
}

}  // namespace

void FillTriangleReference(ViewImages& images, PixelPoint P1, PixelPoint P2, PixelPoint P3, Rgb C1,
                           Rgb C2, Rgb C3) {
  const int minX = std::min({P1.X, P2.X, P3.X});
  const int maxX = std::max({P1.X, P2.X, P3.X});
  const int minY = std::min({P1.Y, P2.Y, P3.Y});
  const int maxY = std::max({P1.Y, P2.Y, P3.Y});

  // A triangle is drawn whole or not at all. The box is tested against both
  // bitmaps (they have the same size once set up), so the spans found on the
  // hidden image can always be read and drawn on the visible one.
  const Bitmap24& hidden = images.MemoryImage;
  const Bitmap24& visible = images.Image;
  if (minX < 0 || maxX >= hidden.Width() || minY < 0 || maxY >= hidden.Height()) return;
  if (maxX >= visible.Width() || maxY >= visible.Height()) return;

  MarkEdges(images, P1, P2, P3, kMark);

  ShadeLine(images, P1, P2, C1, C2);
  ShadeLine(images, P2, P3, C2, C3);
  ShadeLine(images, P1, P3, C1, C3);

  // Each row's span runs from its first to its last marked pixel; the end
  // colours are those the shaded edges left there.
  for (int y = minY; y <= maxY; ++y) {
    const std::uint8_t* marks = hidden.Row(y);
    int left = minX;
    while (left <= maxX && !IsMarked(marks, left)) ++left;
    if (left > maxX) continue;
    int right = maxX;
    while (right > left && !IsMarked(marks, right)) --right;

    ShadeLine(images, PixelPoint{left, y}, PixelPoint{right, y},
              ReadPixel(images, PixelPoint{left, y}), ReadPixel(images, PixelPoint{right, y}));
  }

  // The same three lines in white leave the hidden image as it was.
  MarkEdges(images, P1, P2, P3, kRest);
}

}  // namespace isoshade
