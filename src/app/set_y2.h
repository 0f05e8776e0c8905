// Keeps the 2-D window's aspect equal to the picture's: from the texts of
// EditX1, EditX2 and EditY1 computes WinY2 and the two-decimal text that the
// control panel shows in EditY2 (and that Start reads back).
#pragma once

#include <string>
#include <string_view>

#include "base/view_state.h"

namespace isoshade {

// Fixed notation with exactly two decimals, halves rounded away from zero:
// 1.5 -> "1.50", -0.25 -> "-0.25", 0.125 -> "0.13". Exact for every double
// (the decision is made on the exact decimal expansion). A result that
// rounds to zero has no sign; infinities and NaN give "INF", "-INF", "NAN".
std::string FormatFixed2(double value);

// Stores ParseReal of the three texts (without the bounds' narrowing; a
// malformed text is used as ParseReal reads it) in WinX1, WinX2, WinY1,
// sets WinY2 = height * (WinX2 - WinX1) / width + WinY1 and returns the
// text for EditY2.
std::string SetY2(ViewState& view, std::string_view editX1, std::string_view editX2,
                  std::string_view editY1, int width, int height);

}  // namespace isoshade
