// In: a pixel coordinate as the window mapping computes it. Out: the whole
// pixel it rounds to, or false when a 32-bit coordinate cannot hold it.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace isoshade {

// Rounds to the nearest integer, an exact half to the even neighbour (the
// default rounding mode, which nothing in the program changes), and refuses
// what is not a number or does not fit a signed 32-bit integer instead of
// converting it. Below 2^52 in magnitude, adding and removing 2^52 (with the
// sign of the value) rounds in the default mode without a library call; from
// 2^52 on a double is already whole, and far out of range. The result is
// std::nearbyint's (tests/view/projection_test.cpp holds them equal).
inline bool RoundToPixel(double raw, std::int32_t& pixel) {
  constexpr double kRoundingShift = 4503599627370496.0;  // 2^52
  double rounded = raw;
  if (std::fabs(raw) < kRoundingShift) {
    rounded = raw >= 0.0 ? (raw + kRoundingShift) - kRoundingShift
                         : (raw - kRoundingShift) + kRoundingShift;
  }
  constexpr double kLowest = static_cast<double>(std::numeric_limits<std::int32_t>::min());
  constexpr double kHighest = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  if (!(rounded >= kLowest && rounded <= kHighest)) return false;
  pixel = static_cast<std::int32_t>(rounded);
  return true;
}

}  // namespace isoshade
