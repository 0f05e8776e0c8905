// The view window's two pictures, the visible Image and its hidden work twin
// MemoryImage, with their setup, the background clear and reading one pixel.
#pragma once

#include <cstdint>

#include "base/rgb.h"
#include "raster/bitmap24.h"
#include "raster/pixel_point.h"

namespace isoshade {

struct ViewImages {
  Bitmap24 Image;        // the picture the user sees
  Bitmap24 MemoryImage;  // hidden; the triangle fill marks edges on it
};

// Replaces the visible bitmap by a white one of width x height pixels.
void SetupImage(ViewImages& images, int width, int height);

// Replaces the hidden bitmap by a white one of width x height pixels.
void SetupMemoryImage(ViewImages& images, int width, int height);

// Sets every pixel of the visible image to one colour; the hidden image is
// left alone.
void FillBackground(ViewImages& images, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// The colour of the visible image at a point that the caller guarantees to
// lie inside it (checked only by a debug assertion).
Rgb ReadPixel(const ViewImages& images, PixelPoint point);

}  // namespace isoshade
