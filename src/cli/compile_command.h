// isoshade-cli compile FORMULA: prints the compiled program one item per
// line ("$ " and the value for a number, the character of a variable or an
// operator, 0xC7..0xD3 for the sign change and the functions) and returns
// 0, or prints the compiler's message on the error stream and returns 1.
#pragma once

#include <iosfwd>
#include <string>

#include "formula/postfix_program.h"

namespace isoshade::cli {

// One program item as the compile command prints it.
std::string FormatPostfixItem(const PostfixItem& item);

int RunCompile(const std::string& formula, std::ostream& out, std::ostream& err);

}  // namespace isoshade::cli
