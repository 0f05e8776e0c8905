// Converts the text of an integer panel field to a signed 32-bit integer.
// In: the field text. Out: the value and the 1-based position of the first
// character that does not fit (0 when the whole text is a number).
#pragma once

#include <cstdint>
#include <string_view>

namespace isoshade {

struct ParsedInteger {
  std::int32_t Value = 0;
  int ErrorPosition = 0;  // 0: well formed; else first misfit, or length + 1 if the text ends early
};

// A well-formed text is: spaces, then either an optional sign and decimal
// digits, or "$" and hexadecimal digits (no sign). A malformed text yields
// the digits read before the misfit as a whole number without the sign
// (0 when there were none): '25.5' gives 25 at position 3, '-4x' gives 4.
//
// Numbers beyond the signed 32-bit range are refused: the digit that would
// carry the number past 2147483647 (2147483648 after '-') is the misfit, and
// the value is the number read before it. So '2147483648' gives 214748364 at
// position 10, '$80000000' gives $8000000 at position 9, and '-2147483648'
// is well formed. A '-' number of magnitude 2147483648 that is followed by
// anything has its last digit named as the misfit instead, since its unsigned
// value would not fit: '-2147483648x' and '-21474836480' give 214748364 at
// position 11.
ParsedInteger ParseInteger(std::string_view text);

}  // namespace isoshade
