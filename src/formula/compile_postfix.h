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

}  // namespace isoshade
