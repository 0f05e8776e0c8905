// In: a formula text. Out: `program` holds its postfix items from index 0,
// end markers after them, and "" is returned; or msg::kBadExpression /
// msg::kBadNumber is returned and `program` holds end markers only.
#pragma once

#include <string_view>

#include "formula/formula_scratch.h"
#include "formula/postfix_program.h"

namespace isoshade {

std::string_view CompilePostfix(std::string_view formula, PostfixProgram& program);

// The same, with the working texts in caller-kept memory (no allocation once
// the scratch has grown to the formula's length).
std::string_view CompilePostfix(std::string_view formula, PostfixProgram& program,
                                FormulaScratch& scratch);

// The same, also telling where reading stopped in a refused formula: the
// 1-based position (in bytes) of the character, word or number that does
// not fit, or the formula's length + 1 when it ended too early; 0 when the
// formula compiled. The messages are those above.
std::string_view CompilePostfix(std::string_view formula, PostfixProgram& program,
                                FormulaScratch& scratch, int& stopPosition);

}  // namespace isoshade
