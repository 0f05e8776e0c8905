// Helpers for the raster tests: reading pixels straight from a bitmap's
// bytes, listing the pixels that differ from a colour, and readable output.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "base/rgb.h"
#include "raster/bitmap24.h"
#include "raster/pixel_point.h"
#include "raster/view_images.h"

namespace isoshade {

inline void PrintTo(const PixelPoint& p, std::ostream* os) {
  *os << "(" << p.X << ", " << p.Y << ")";
}

inline void PrintTo(const Rgb& c, std::ostream* os) {
  *os << "rgb(" << int{c.Red} << ", " << int{c.Green} << ", " << int{c.Blue} << ")";
}

namespace test {

inline constexpr Rgb kWhite{255, 255, 255};

// Both images set up at the given size, as the view window does.
inline ViewImages MakeImages(int width = 500, int height = 500) {
  ViewImages images;
  SetupImage(images, width, height);
  SetupMemoryImage(images, width, height);
  return images;
}

// The colour stored at (x, y), decoded from the blue, green, red bytes.
inline Rgb PixelAt(const Bitmap24& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.Row(y) + 3 * x;
  return Rgb{p[2], p[1], p[0]};
}

// Every pixel whose colour differs from `colour`, row by row.
inline std::vector<PixelPoint> PixelsOtherThan(const Bitmap24& bitmap, Rgb color) {
  std::vector<PixelPoint> found;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (!(PixelAt(bitmap, x, y) == color)) found.push_back(PixelPoint{x, y});
    }
  }
  return found;
}

// A copy of all bytes of a bitmap, to compare a bitmap before and after.
inline std::vector<std::uint8_t> Bytes(const Bitmap24& bitmap) {
  const std::uint8_t* begin = bitmap.Data();
  return std::vector<std::uint8_t>(begin, begin + static_cast<std::size_t>(bitmap.Stride()) *
                                                      static_cast<std::size_t>(bitmap.Height()));
}

}  // namespace test
}  // namespace isoshade
