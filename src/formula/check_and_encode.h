// In: a formula text (8-bit, any case, "," or "." as decimal point).
// Out: its code string (bytes; functions as single bytes 0xC8..0xD3, a leading
// sign resolved, pi as "P"), or exactly msg::kBadExpression if it is rejected.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formula/formula_scratch.h"

namespace isoshade {

std::string CheckAndEncode(std::string_view formula);

// The same check into reused memory: true with scratch.Code holding the code
// string, or false for a rejected formula.
bool CheckAndEncode(std::string_view formula, FormulaScratch& scratch);

// The same, also telling where reading stopped. On refusal failAt is the
// 0-based index of the character or word that does not fit, or the text's
// length when it ended too early (an empty text, a '(' never closed). On
// acceptance, sources (when given) holds for each code byte the index of
// the formula character it comes from, and one more entry: the length.
bool CheckAndEncode(std::string_view formula, FormulaScratch& scratch,
                    std::vector<std::size_t>* sources, std::size_t& failAt);

}  // namespace isoshade
