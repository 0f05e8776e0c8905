// In: a formula text. Out: `program` holds its postfix items from index 0,
// end markers after them, and "" is returned; or msg::kBadExpression /
// msg::kBadNumber is returned and `program` holds end markers only.
#pragma once

#include <string_view>

#include "formula/postfix_program.h"

namespace isoshade {

std::string_view CompilePostfix(std::string_view formula, PostfixProgram& program);

}  // namespace isoshade
