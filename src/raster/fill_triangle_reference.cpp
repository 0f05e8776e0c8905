#include "raster/fill_triangle.h"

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
  MarkLine(images, P1, P2, level, level, level);
  MarkLine(images, P2, P3, level, level, level);
  MarkLine(images, P1, P3, level, level, level);
}

}  // namespace

void FillTriangle(ViewImages& images, PixelPoint P1, PixelPoint P2, PixelPoint P3, std::uint8_t R1,
                  std::uint8_t G1, std::uint8_t B1, std::uint8_t R2, std::uint8_t G2,
                  std::uint8_t B2, std::uint8_t R3, std::uint8_t G3, std::uint8_t B3) {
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

  ShadeLine(images, P1, P2, R1, G1, B1, R2, G2, B2);
  ShadeLine(images, P2, P3, R2, G2, B2, R3, G3, B3);
  ShadeLine(images, P1, P3, R1, G1, B1, R3, G3, B3);

  // Each row's span runs from its first to its last marked pixel; the end
  // colours are those the shaded edges left there.
  for (int y = minY; y <= maxY; ++y) {
    const std::uint8_t* marks = hidden.Row(y);
    int left = minX;
    while (left <= maxX && !IsMarked(marks, left)) ++left;
    if (left > maxX) continue;
    int right = maxX;
    while (right > left && !IsMarked(marks, right)) --right;

    const Rgb from = ReadPixel(images, PixelPoint{left, y});
    const Rgb to = ReadPixel(images, PixelPoint{right, y});
    ShadeLine(images, PixelPoint{left, y}, PixelPoint{right, y}, from.Red, from.Green, from.Blue,
              to.Red, to.Green, to.Blue);
  }

  // The same three lines in white leave the hidden image as it was.
  MarkEdges(images, P1, P2, P3, kRest);
}

}  // namespace isoshade
