#include "app/parse_integer.h"

#include <climits>
#include <cstddef>
#include <cstdint>

namespace isoshade {

namespace {

int ToPosition(std::size_t zeroBasedIndex) {
  if (zeroBasedIndex >= static_cast<std::size_t>(INT_MAX)) return INT_MAX;
  return static_cast<int>(zeroBasedIndex) + 1;
}

// The value of a digit in the given base, or -1 when it is not one.
int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

ParsedInteger ParseInteger(std::string_view text) {
  constexpr std::int64_t kMaxPositive = INT32_MAX;
  constexpr std::int64_t kMaxNegative = -static_cast<std::int64_t>(INT32_MIN);

  const std::size_t length = text.size();
  std::size_t i = 0;
  while (i < length && text[i] == ' ') ++i;

  int base = 10;
  bool negative = false;
  if (i < length && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < length && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::int64_t limit = negative ? kMaxNegative : kMaxPositive;

  // The magnitude never exceeds 2^31, so it cannot overflow the 64-bit sum.
  std::int64_t magnitude = 0;
  std::size_t digitCount = 0;
  for (; i < length; ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) break;
    const std::int64_t next = magnitude * base + digit;
    if (next > limit) break;  // this digit does not fit
    magnitude = next;
    ++digitCount;
  }

  if (i == length && digitCount > 0) {
    return ParsedInteger{static_cast<std::int32_t>(negative ? -magnitude : magnitude), 0};
  }
  // Malformed or out of range: the digits read so far, without the sign.
  // Only "-2147483648" followed by a misfit or a further digit has a
  // magnitude beyond the positive range; then its last digit is the one that
  // does not fit.
  if (magnitude > kMaxPositive) {
    return ParsedInteger{static_cast<std::int32_t>(magnitude / 10), ToPosition(i - 1)};
  }
  return ParsedInteger{static_cast<std::int32_t>(magnitude), ToPosition(i)};
}

}  // namespace isoshade
