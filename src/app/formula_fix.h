// The likely slip in a refused formula and its mend, for messages that
// teach: a textbook's implicit product ("2x", "sin(x)cos(y)", ")("), a
// power written "**", spaces, an equation instead of its left side, and
// the formula language's limit of 255 items. In: the formula as typed.
// Out: where the first slip is, what to write, and the mended formula,
// which compiles; or nothing where no slip is recognised.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace isoshade {

struct FormulaFix {
  std::size_t Place = 0;  // byte index of the first slip in the formula as typed
  std::string Advice;     // "write 2*x", "use ^ for a power", ... joined by "; "
  std::string Formula;    // the mended formula; empty where there is none to offer
};

// The largest number of items (numbers, letters, operators, functions) a
// compiled formula holds.
inline constexpr int kMaxFormulaItems = 255;

// The items the formula would compile to, counted from its text (numbers,
// letters, operators and functions; parentheses count none).
int FormulaItemCount(std::string_view formula);

// The letters (coordinates and parameters, upper case) the formula types
// in both cases, "R" for "R^2-r^2": one letter to the language, which
// reads them in upper case, though a textbook means two.
std::string LettersInBothCases(std::string_view formula);

// A mend for the formula, tried only where the formula does not compile
// as one whole expression. Slips are mended together: "2x^2+3y = 1" gives
// "2*x^2+3*y-1". A formula past the item limit gets advice that names the
// limit and its count, and no mend.
std::optional<FormulaFix> SuggestFormulaFix(std::string_view formula);

}  // namespace isoshade
