// Converts the text of a numeric panel field to an extended-precision real.
// In: the field text. Out: the value and the 1-based position of the first
// character that does not fit (0 when the whole text is a number).
#pragma once

#include <string_view>

namespace isoshade {

struct ParsedReal {
  long double Value = 0.0L;
  int ErrorPosition = 0;  // 0: well formed; else first misfit, or length + 1 if the text ends early
};

// A well-formed text is: spaces, an optional sign, decimal digits with an
// optional point (digits on either side may be missing), and an optional
// exponent "e"/"E" with optional sign and at least one digit. Its value is the
// correctly rounded extended value of the decimal text (x87 extended: a
// 64-bit significand, ties to even, subnormals down to 2^-16445), the same
// bits on every platform whatever its long double, independent of the
// process locale; out of range it is an infinity or a zero.
//
// A malformed text yields the mantissa digits read before the misfit taken
// as one whole number (point dropped, sign and exponent ignored), so '1.5x'
// gives 15 and '-3x' gives 3. More digits than an extended real can hold give
// +infinity.
ParsedReal ParseReal(std::string_view text);

}  // namespace isoshade
