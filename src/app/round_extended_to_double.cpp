#include "app/round_extended_to_double.h"

#include <cmath>

namespace isoshade {

std::optional<double> RoundExtendedToDouble(long double value) {
  // Halfway between the largest double (2^1024 - 2^971) and 2^1024: from here
  // on a value rounds to infinity (the tie goes to the even 2^1024). Checking
  // first also keeps the conversion below within the double's range.
  constexpr long double kOverflowFrom = 0x1p1024L - 0x1p970L;
  if (!(std::fabs(value) < kOverflowFrom)) return std::nullopt;
  return static_cast<double>(value);
}

}  // namespace isoshade
