// Every message text the engine reports. Messages travel as string_views of
// these constants (empty when all is well), so reporting allocates nothing.
#pragma once

#include <string_view>

namespace isoshade::msg {

// Compiler (written without diacritics).
inline constexpr std::string_view kBadExpression = "Chybny vyraz";
inline constexpr std::string_view kBadNumber = "Chybne cislo";

// Evaluator (UTF-8, with diacritics).
inline constexpr std::string_view kEvalBadExpression = "Chybný výraz";
inline constexpr std::string_view kDivisionByZero = "Dělení nulou";
inline constexpr std::string_view kBadPowerBase = "Nepřípustný základ reálné mocniny";
inline constexpr std::string_view kBadLogArgument = "Nepřípustný argument logaritmu";
inline constexpr std::string_view kUndefinedTangent = "Nedefinovaný tangens";
inline constexpr std::string_view kNegativeSqrt = "Záporný argument odmocniny";
inline constexpr std::string_view kBadArcsin = "Nepřípustný argument arcsin";
inline constexpr std::string_view kBadArccos = "Nepřípustný argument arccos";
inline constexpr std::string_view kBadFactorial = "Nepřípustný argument faktoriálu";

// Arithmetic faults that no test of the language catches. The desktop
// program shows these in a box captioned with the application's title.
inline constexpr std::string_view kFloatOverflow = "Floating point overflow.";
inline constexpr std::string_view kFloatDivisionByZero = "Floating point division by zero.";
inline constexpr std::string_view kFloatInvalid = "Invalid floating point operation.";

}  // namespace isoshade::msg
