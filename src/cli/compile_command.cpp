/*
 * Compiles a formula and writes its postfix program as text, or the compiler's message when there
 * is one.
 */
#include "cli/compile_command.h"

#include <cstdio>
#include <ostream>

#include "base/number_text.h"
#include "formula/compile_postfix.h"

namespace isoshade::cli {

std::string FormatPostfixItem(const PostfixItem& item) {
  if (item.Code == '$') return "$ " + GeneralText(item.Value, 17);
  char buffer[8];
  // Codes above 0x7F are outside ASCII and go out in hex, so 0xC8 prints as "0xC8".
  if (item.Code > 0x7F) {
    std::snprintf(buffer, sizeof buffer, "0x%02X", static_cast<unsigned>(item.Code));
  } else {
    buffer[0] = static_cast<char>(item.Code);
    buffer[1] = '\0';
  }
  return buffer;
}

int RunCompile(const std::string& formula, std::ostream& out, std::ostream& err) {
  PostfixProgram program;
  const std::string_view message = CompilePostfix(formula, program);
  if (!message.empty()) {
    err << message << '\n';
    return 1;
  }
  for (const PostfixItem& item : program) {
    // The '%' item ends the listing and is not printed itself.
    if (item.Code == '%') break;
    out << FormatPostfixItem(item) << '\n';
  }
  return 0;
}

}  // namespace isoshade::cli
