// The one-byte codes of a code string and of a postfix program: the five
// operators, the sign change, the twelve functions, the number, pi and
// end-marker codes.
#pragma once

#include <cstdint>

namespace isoshade::code {

inline constexpr std::uint8_t kNumber = '$';  // a number item (pi included)
inline constexpr std::uint8_t kEnd = '%';     // end marker of a program
inline constexpr std::uint8_t kPi = 'P';      // pi in a code string

inline constexpr std::uint8_t kSignChange = 0xC7;
inline constexpr std::uint8_t kSin = 0xC8;
inline constexpr std::uint8_t kCos = 0xC9;
inline constexpr std::uint8_t kExp = 0xCA;
inline constexpr std::uint8_t kLn = 0xCB;
inline constexpr std::uint8_t kArctan = 0xCC;
inline constexpr std::uint8_t kTan = 0xCD;
inline constexpr std::uint8_t kSqr = 0xCE;
inline constexpr std::uint8_t kSqrt = 0xCF;
inline constexpr std::uint8_t kAbs = 0xD0;
inline constexpr std::uint8_t kArcsin = 0xD1;
inline constexpr std::uint8_t kArccos = 0xD2;
inline constexpr std::uint8_t kFactorial = 0xD3;

inline constexpr std::uint8_t kFirstFunction = kSin;
inline constexpr std::uint8_t kLastFunction = kFactorial;

inline constexpr bool IsFunction(std::uint8_t c) {
  return c >= kFirstFunction && c <= kLastFunction;
}

// The items that take two operands: a left one a and the right one b on top.
inline constexpr bool IsBinaryOperator(std::uint8_t c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}

// The items that take the top value: the sign change and the functions.
inline constexpr bool IsUnaryItem(std::uint8_t c) { return c == kSignChange || IsFunction(c); }

}  // namespace isoshade::code
