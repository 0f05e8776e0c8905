// Rounds an extended real to the double that holds it.
// In: an extended value. Out: the nearest double (ties to even), or nothing
// when the value is too large for a double (a floating-point overflow).
#pragma once

#include <optional>

namespace isoshade {

// Magnitudes that round beyond the largest double, infinities and NaNs are
// an overflow; tiny values become subnormals or zero.
std::optional<double> RoundExtendedToDouble(long double value);

}  // namespace isoshade
