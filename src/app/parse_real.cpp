#include "app/parse_real.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace isoshade {

// The panel's numbers are the x87 extended format's values (a 64-bit
// significand, exponents to 16383, subnormals down to 2^-16445), computed
// exactly and kept in a long double: the x87 format itself, or a wider one
// (binary128, as in the browser build) that holds each of them exactly.
static_assert(std::numeric_limits<long double>::digits >= 64 &&
                  std::numeric_limits<long double>::max_exponent >= 16384 &&
                  std::numeric_limits<long double>::min_exponent - 1 -
                          std::numeric_limits<long double>::digits <=
                      -16445 - 1,
              "ParseReal needs a long double that holds every extended value");

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int ToPosition(std::size_t zeroBasedIndex) {
  // Field texts are short; a text longer than an int can count still gets a
  // non-zero position rather than a wrapped one.
  if (zeroBasedIndex >= static_cast<std::size_t>(INT_MAX)) return INT_MAX;
  return static_cast<int>(zeroBasedIndex) + 1;
}

// The exact arithmetic of the conversion: a natural number as 32-bit limbs,
// least significant first, with no zero limb on top (zero has none).
using Natural = std::vector<std::uint32_t>;

void MultiplyAdd(Natural& a, std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : a) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) a.push_back(static_cast<std::uint32_t>(carry));
}

void MultiplyByPowerOfFive(Natural& a, long long exponent) {
  constexpr std::uint32_t kFiveTo13 = 1220703125;  // the largest power of 5 in 32 bits
  for (; exponent >= 13; exponent -= 13) MultiplyAdd(a, kFiveTo13, 0);
  std::uint32_t rest = 1;
  for (; exponent > 0; --exponent) rest *= 5;
  MultiplyAdd(a, rest, 0);
}

long long BitLength(const Natural& a) {
  if (a.empty()) return 0;
  return 32 * static_cast<long long>(a.size() - 1) +
         static_cast<long long>(std::bit_width(a.back()));
}

bool Bit(const Natural& a, long long index) {
  if (index < 0) return false;
  const auto limb = static_cast<std::size_t>(index / 32);
  return limb < a.size() && ((a[limb] >> (index % 32)) & 1u) != 0;
}

// Whether any bit below `index` is set.
bool AnyBitBelow(const Natural& a, long long index) {
  if (index <= 0) return false;
  const auto whole = static_cast<std::size_t>(index / 32);
  for (std::size_t i = 0; i < whole && i < a.size(); ++i) {
    if (a[i] != 0) return true;
  }
  const auto part = static_cast<unsigned>(index % 32);
  return part != 0 && whole < a.size() && (a[whole] & ((1u << part) - 1u)) != 0;
}

void ShiftLeft(Natural& a, long long bits) {
  if (a.empty() || bits <= 0) return;
  const auto limbs = static_cast<std::size_t>(bits / 32);
  const auto part = static_cast<unsigned>(bits % 32);
  a.insert(a.begin(), limbs, 0u);
  if (part == 0) return;
  std::uint32_t carry = 0;
  for (std::size_t i = limbs; i < a.size(); ++i) {
    const std::uint32_t limb = a[i];
    a[i] = (limb << part) | carry;
    carry = limb >> (32 - part);
  }
  if (carry != 0) a.push_back(carry);
}

void ShiftRightOne(Natural& a) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    a[i] = (a[i] >> 1) | (i + 1 < a.size() ? a[i + 1] << 31 : 0u);
  }
  if (!a.empty() && a.back() == 0) a.pop_back();
}

int Compare(const Natural& a, const Natural& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

// a - b for a >= b.
void Subtract(Natural& a, const Natural& b) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::int64_t difference =
        std::int64_t{a[i]} - (i < b.size() ? std::int64_t{b[i]} : 0) - borrow;
    borrow = difference < 0 ? 1 : 0;
    a[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
  }
  while (!a.empty() && a.back() == 0) a.pop_back();
}

// The extended format: a 64-bit significand, the largest finite value just
// below 2^16384, the smallest subnormal 2^-16445 (the quantum below 2^-16382).
constexpr int kSignificandBits = 64;
constexpr long long kOverflowExponent = 16384;
constexpr long long kSmallestQuantum = -16445;

// Rounds q·2^t, plus a part below q's last bit when `below` is set, to the
// nearest extended value, ties to even, as the x87 format holds it:
// +infinity from 2^16384 on, subnormals below 2^-16382. The result is a
// whole number of at most 64 bits times a power of two no smaller than
// 2^-16445, which a wider long double holds exactly too.
long double RoundToExtended(const Natural& q, bool below, long long t) {
  const long long top = BitLength(q) - 1 + t;  // q·2^t lies in [2^top, 2^(top+1))
  if (top >= kOverflowExponent) return std::numeric_limits<long double>::infinity();
  if (top < kSmallestQuantum - 1) return 0.0L;  // below half the smallest subnormal
  long long quantum = std::max(top - (kSignificandBits - 1), kSmallestQuantum);
  const long long shift = quantum - t;  // the bits of q below the kept ones
  std::uint64_t kept = 0;
  for (int i = kSignificandBits - 1; i >= 0; --i) {
    kept = (kept << 1) | (Bit(q, shift + i) ? 1u : 0u);
  }
  if (Bit(q, shift - 1) && (below || AnyBitBelow(q, shift - 1) || (kept & 1u) != 0)) {
    ++kept;
    if (kept == 0) {  // carried out of the 64 bits: 2^64 is 2^63 one quantum up
      kept = std::uint64_t{1} << 63;
      ++quantum;
    }
  }
  if (kept == 0) return 0.0L;
  if (quantum + static_cast<long long>(std::bit_width(kept)) - 1 >= kOverflowExponent) {
    return std::numeric_limits<long double>::infinity();
  }
  return std::ldexp(static_cast<long double>(kept), static_cast<int>(quantum));
}

// Significant digits kept exactly; any further non-zero digit counts as one
// more digit 1. Every extended value and every halfway point between two
// has at most 11515 significant digits (the longest are the ties
// (2j+1)·2^-16446 between subnormals), so none lies strictly between the
// text's value and this stand-in: both round alike.
constexpr std::size_t kKeptDigits = 11600;

// Converts a text that has already been checked to hold only digits, at most
// one '.' and an optional exponent with at least one digit, with at least one
// mantissa digit. Correctly rounded to extended; overflow gives +infinity and
// underflow a subnormal or zero. A huge exponent is read without looping on it.
//
// The conversion is exact integer arithmetic on the digits, the same on
// every platform, whatever the width of its long double: the value is
// N·10^e = N·5^e·2^e; for e < 0 the quotient N/5^-e is taken to 66 or 67
// bits, and whether a remainder is left tells a tie from a value above it.
long double ConvertCheckedDecimal(std::string_view checked) {
  std::string digits;             // significant digits, no leading zero
  long long decimalExponent = 0;  // of the last digit kept
  bool droppedNonZero = false;
  bool afterPoint = false;
  std::size_t i = 0;
  for (; i < checked.size() && (IsDigit(checked[i]) || checked[i] == '.'); ++i) {
    const char c = checked[i];
    if (c == '.') {
      afterPoint = true;
      continue;
    }
    if (afterPoint) --decimalExponent;
    if (digits.empty() && c == '0') continue;
    if (digits.size() < kKeptDigits) {
      digits += c;
    } else {
      ++decimalExponent;
      droppedNonZero = droppedNonZero || c != '0';
    }
  }
  if (i < checked.size()) {  // 'e' or 'E', an optional sign, digits
    ++i;
    const bool negative = checked[i] == '-';
    if (checked[i] == '+' || checked[i] == '-') ++i;
    // Beyond 10^11 every non-zero mantissa overflows or underflows anyway.
    long long exponent = 0;
    for (; i < checked.size(); ++i) {
      if (exponent < 100000000000LL) exponent = exponent * 10 + (checked[i] - '0');
    }
    decimalExponent += negative ? -exponent : exponent;
  }
  if (droppedNonZero) {
    digits += '1';
    --decimalExponent;
  }
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
    ++decimalExponent;
  }
  if (digits.empty()) return 0.0L;

  // The value lies in [10^(n-1+e), 10^(n+e)): from 10^4933 on it is above
  // the largest extended value (1.19e4932), below 10^-4951 under half the
  // smallest subnormal (3.6e-4951).
  const auto count = static_cast<long long>(digits.size());
  if (count - 1 + decimalExponent >= 4933) return std::numeric_limits<long double>::infinity();
  if (count + decimalExponent <= -4951) return 0.0L;

  Natural n;
  std::size_t at = 0;
  const std::size_t firstChunk = digits.size() % 9 == 0 ? 9 : digits.size() % 9;
  for (std::size_t chunk = firstChunk; at < digits.size(); at += chunk, chunk = 9) {
    std::uint32_t value = 0;
    std::uint32_t scale = 1;
    for (std::size_t k = at; k < at + chunk; ++k) {
      value = value * 10 + static_cast<std::uint32_t>(digits[k] - '0');
      scale *= 10;
    }
    MultiplyAdd(n, scale, value);
  }

  if (decimalExponent >= 0) {
    MultiplyByPowerOfFive(n, decimalExponent);
    return RoundToExtended(n, false, decimalExponent);
  }
  Natural divisor{1};
  MultiplyByPowerOfFive(divisor, -decimalExponent);
  // Scale so that n / divisor lies in (2^65, 2^67): its quotient has the 64
  // bits, the rounding bit and one more.
  long long t = decimalExponent;
  const long long scale = 66 - (BitLength(n) - BitLength(divisor));
  if (scale > 0) {
    ShiftLeft(n, scale);
  } else {
    ShiftLeft(divisor, -scale);
  }
  t -= scale;
  constexpr int kQuotientBits = 68;
  ShiftLeft(divisor, kQuotientBits - 1);
  Natural quotient(3, 0u);
  for (int bit = kQuotientBits - 1; bit >= 0; --bit) {
    if (Compare(n, divisor) >= 0) {
      Subtract(n, divisor);
      quotient[static_cast<std::size_t>(bit / 32)] |= 1u << (bit % 32);
    }
    ShiftRightOne(divisor);
  }
  while (!quotient.empty() && quotient.back() == 0) quotient.pop_back();
  return RoundToExtended(quotient, !n.empty(), t);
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
