// The formula language in words, for the help pages of the desktop
// program and the page: variables, numbers, operators and their
// precedence, functions, the traps, and a table of every message and what
// it means. HTML fragments (h2, h3, p, ol, ul, code, table).
#pragma once
#include <string>
#include <string_view>

namespace isoshade {

// Everything but the messages' table, which follows it.
std::string_view FormulaLanguageHtml();

// The table of messages and what each means, the texts escaped for HTML.
std::string MessagesTableHtml();

}  // namespace isoshade
