#include "raster/view_images.h"

#include <cassert>

namespace isoshade {

void SetupImage(ViewImages& images, int width, int height) {
  images.Image = Bitmap24(width, height);
}

void SetupMemoryImage(ViewImages& images, int width, int height) {
  images.MemoryImage = Bitmap24(width, height);
}

void FillBackground(ViewImages& images, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  Bitmap24& image = images.Image;
  for (int y = 0; y < image.Height(); ++y) {
    std::uint8_t* row = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      std::uint8_t* pixel = row + 3 * x;
      pixel[0] = blue;
      pixel[1] = green;
      pixel[2] = red;
    }
  }
}

Rgb ReadPixel(const ViewImages& images, PixelPoint point) {
  const Bitmap24& image = images.Image;
  assert(point.X >= 0 && point.X < image.Width() && point.Y >= 0 && point.Y < image.Height());
  const std::uint8_t* pixel = image.Row(point.Y) + 3 * point.X;
  return Rgb{pixel[2], pixel[1], pixel[0]};
}

}  // namespace isoshade
