#include "app/parse_real.h"

#include <locale.h>
#include <stdlib.h>

#include <climits>
#include <cstddef>
#include <limits>
#include <string>

namespace isoshade {

// The panel's numbers are exact to the extended format's 64-bit significand;
// a platform with a narrower long double would round them differently.
static_assert(std::numeric_limits<long double>::digits >= 64,
              "ParseReal needs an extended long double");

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int ToPosition(std::size_t zeroBasedIndex) {
  // Field texts are short; a text longer than an int can count still gets a
  // non-zero position rather than a wrapped one.
  if (zeroBasedIndex >= static_cast<std::size_t>(INT_MAX)) return INT_MAX;
  return static_cast<int>(zeroBasedIndex) + 1;
}

// A "C" locale made once, so that the decimal point is always '.', whatever
// locale the process runs in. The "C" locale needs no locale files; glibc
// hands back its built-in object, so this does not fail in practice.
locale_t ClassicLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// Converts a text that has already been checked to hold only digits, at most
// one '.' and an optional exponent with at least one digit, with at least one
// mantissa digit. Correctly rounded to extended; overflow gives +infinity and
// underflow a subnormal or zero. A huge exponent is read without looping on it.
long double ConvertCheckedDecimal(std::string_view checked) {
  const std::string terminated(checked);
  const locale_t locale = ClassicLocale();
  if (locale == static_cast<locale_t>(0)) return strtold(terminated.c_str(), nullptr);
  return strtold_l(terminated.c_str(), nullptr, locale);
}

// The whole number formed by the given digits (the value of a malformed text).
long double WholeNumber(const std::string& digits) {
  if (digits.empty()) return 0.0L;
  return ConvertCheckedDecimal(digits);
}

}  // namespace

ParsedReal ParseReal(std::string_view text) {
  const std::size_t length = text.size();
  std::size_t i = 0;
  while (i < length && text[i] == ' ') ++i;

  bool negative = false;
  if (i < length && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t mantissaStart = i;

  // The mantissa's digits without the point: the value of a malformed text.
  std::string mantissaDigits;
  const auto fail = [&](std::size_t at) {
    return ParsedReal{WholeNumber(mantissaDigits), ToPosition(at)};
  };

  // Nothing after the sign: an empty text, only spaces, or a lone sign.
  if (i == length) return fail(i);

  while (i < length && IsDigit(text[i])) mantissaDigits += text[i++];
  if (i < length && text[i] == '.') {
    ++i;
    while (i < length && IsDigit(text[i])) mantissaDigits += text[i++];
  }
  if (i < length && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < length && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == length || !IsDigit(text[i])) return fail(i);
    while (i < length && IsDigit(text[i])) ++i;
  }
  if (i != length) return fail(i);

  // Well formed. Without mantissa digits ('.', 'e5') the value is zero.
  long double magnitude = 0.0L;
  if (!mantissaDigits.empty()) magnitude = ConvertCheckedDecimal(text.substr(mantissaStart));
  return ParsedReal{negative ? -magnitude : magnitude, 0};
}

}  // namespace isoshade
