// Passes an extended real through the 6-byte real that holds the bounds.
// In: an extended value. Out: the double it becomes, or nothing when the
// 6-byte real cannot hold it (a floating-point overflow).
#pragma once

#include <optional>

namespace isoshade {

// The 6-byte real has a sign, an 8-bit exponent and a 40-bit significand
// (39 stored bits behind an implicit 1), covering magnitudes 2^-128 to just
// below 2^127. The value is first rounded to 40 significant bits, a tie going
// away from zero; a rounded magnitude below 2^-128 becomes +0, and one of
// 2^127 or more is an overflow, as are infinities and NaNs. The result is
// exact in a double. E.g. 1.1 becomes 1.1000000000003638.
std::optional<double> NarrowToReal48(long double value);

}  // namespace isoshade
