// In: a formula text (8-bit, any case, "," or "." as decimal point).
// Out: its code string (bytes; functions as single bytes 0xC8..0xD3, a leading
// sign resolved, pi as "P"), or exactly msg::kBadExpression if it is rejected.
#pragma once

#include <string>
#include <string_view>

#include "formula/formula_scratch.h"

namespace isoshade {

std::string CheckAndEncode(std::string_view formula);

// The same check into reused memory: true with scratch.Code holding the code
// string, or false for a rejected formula.
bool CheckAndEncode(std::string_view formula, FormulaScratch& scratch);

}  // namespace isoshade
