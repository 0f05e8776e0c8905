// A colour as the raster routines pass it around: red, green, blue bytes.
// Pixels store the same three bytes in the order blue, green, red.
#pragma once

#include <cstdint>

namespace isoshade {

struct Rgb {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

}  // namespace isoshade
