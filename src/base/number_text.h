// Numbers written as text the same way in every locale. The programs run in
// the user's locale (the desktop program takes it from the environment),
// where printf writes "1,5" for 1.5; these write what printf writes in the
// C locale, digit for digit, through std::to_chars. Reading goes the other
// way through ParseReal (app/parse_real.h), which no locale touches either.
#pragma once

#include <string>

namespace isoshade {

// Fixed notation with `decimals` digits after the point, correctly rounded
// from the exact value: FixedText(31.75, 1) -> "31.8", FixedText(2.5, 0)
// -> "2". Infinities and NaN give "inf", "-inf", "nan" (or "-nan").
std::string FixedText(double value, int decimals);

// The shorter of fixed and scientific notation with `significant` digits,
// trailing zeros dropped: GeneralText(1.6, 10) -> "1.6",
// GeneralText(1e21, 17) -> "1e+21".
std::string GeneralText(double value, int significant);

}  // namespace isoshade
