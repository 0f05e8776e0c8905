// The twelve function words of the formula language (upper case) and the
// code byte that stands for each in a code string, in lookup order.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "formula/code_bytes.h"

namespace isoshade {

struct FunctionName {
  std::string_view Word;
  std::uint8_t Code;
};

inline constexpr std::array<FunctionName, 12> FunctionNames = {{
    {"ABS", code::kAbs},
    {"SIN", code::kSin},
    {"SQR", code::kSqr},
    {"SQRT", code::kSqrt},
    {"COS", code::kCos},
    {"ARCTAN", code::kArctan},
    {"ARCSIN", code::kArcsin},
    {"ARCCOS", code::kArccos},
    {"EXP", code::kExp},
    {"LN", code::kLn},
    {"TAN", code::kTan},
    {"FA", code::kFactorial},
}};

}  // namespace isoshade
