// In: a double x. Out: whether x rounds (to nearest, ties to even) to a
// 32-bit integer at all, and whether x equals that integer (then its value).
#pragma once

#include <cstdint>

namespace isoshade {

struct WholeNumber {
  bool InRange = false;    // the nearest 32-bit integer exists
  bool Whole = false;      // x is that integer
  std::int32_t Value = 0;  // the integer, when Whole
};

inline WholeNumber TestWholeNumber(double x) noexcept {
  // Ties to even put -2^31 - 0.5 on -2^31 and 2^31 - 0.5 on 2^31, so these are
  // the exact limits of rounding into range. NaN fails both comparisons.
  constexpr double kLowest = -2147483648.5;
  constexpr double kBeyondHighest = 2147483647.5;
  WholeNumber result;
  if (!(x >= kLowest && x < kBeyondHighest)) return result;
  result.InRange = true;
  // Truncation is exact for whole numbers, and whether x is whole does not
  // depend on the direction of rounding.
  const auto truncated = static_cast<std::int32_t>(x);
  if (static_cast<double>(truncated) == x) {
    result.Whole = true;
    result.Value = truncated;
  }
  return result;
}

}  // namespace isoshade
