// The position of one pixel: column X and row Y, (0, 0) at the top left.
// A point lies inside an image when 0 <= X < width and 0 <= Y < height.
#pragma once

#include <cstdint>

namespace isoshade {

struct PixelPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;

  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

}  // namespace isoshade
