#include "raster/view_images.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>

namespace isoshade {

void SetupImage(ViewImages& images, int width, int height) {
  images.Image = Bitmap24(width, height);
}

void SetupMemoryImage(ViewImages& images, int width, int height) {
  images.MemoryImage = Bitmap24(width, height);
}

void FillBackground(ViewImages& images, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  Bitmap24& image = images.Image;
  if (image.Width() == 0 || image.Height() == 0) return;
  // The first row pixel by pixel, doubling the filled part with each copy;
  // every other row is a copy of it. Row padding bytes are left as they are.
  const std::size_t rowBytes = 3 * static_cast<std::size_t>(image.Width());
  std::uint8_t* first = image.Row(0);
  first[0] = blue;
  first[1] = green;
  first[2] = red;
  for (std::size_t filled = 3; filled < rowBytes;) {
    const std::size_t copied = std::min(filled, rowBytes - filled);
    std::memcpy(first + filled, first, copied);
    filled += copied;
  }
  for (int y = 1; y < image.Height(); ++y) std::memcpy(image.Row(y), first, rowBytes);
}

Rgb ReadPixel(const ViewImages& images, PixelPoint point) {
  const Bitmap24& image = images.Image;
  assert(point.X >= 0 && point.X < image.Width() && point.Y >= 0 && point.Y < image.Height());
  const std::uint8_t* pixel = image.Row(point.Y) + 3 * point.X;
  return Rgb{pixel[2], pixel[1], pixel[0]};
}

}  // namespace isoshade
