#include "app/narrow_real48.h"

#include <cmath>

namespace isoshade {

std::optional<double> NarrowToReal48(long double value) {
  constexpr int kSignificantBits = 40;
  constexpr long double kSmallest = 0x1p-128L;  // exponent byte 1, fraction 0
  constexpr long double kTooLarge = 0x1p127L;   // one past exponent byte 255

  if (!std::isfinite(value)) return std::nullopt;
  if (value == 0.0L) return 0.0;

  // frexp gives a fraction in [0.5, 1); scaled by 2^40 its integer part holds
  // exactly 40 significant bits. std::round breaks ties away from zero, the
  // way the 6-byte real rounds. Both scalings are exact in extended.
  int exponent = 0;
  const long double fraction = std::frexp(value, &exponent);
  const long double significand = std::round(std::ldexp(fraction, kSignificantBits));
  const long double rounded = std::ldexp(significand, exponent - kSignificantBits);

  const long double magnitude = std::fabs(rounded);
  if (magnitude < kSmallest) return 0.0;
  if (magnitude >= kTooLarge) return std::nullopt;
  return static_cast<double>(rounded);
}

}  // namespace isoshade
