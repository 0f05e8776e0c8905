// Test helper: a postfix program written as text, one word per item up to
// the first end marker: numbers by their value (%.17g), codes above 0x7F in
// hex ("C7"), other codes as their character.
#pragma once

#include <cstdio>
#include <string>

#include "formula/postfix_program.h"

namespace isoshade {

inline std::string ProgramText(const PostfixProgram& program) {
  std::string text;
  for (const PostfixItem& item : program) {
    if (item.Code == '%') break;
    char word[32];
    if (item.Code == '$') {
      std::snprintf(word, sizeof word, "%.17g", item.Value);
    } else if (item.Code > 0x7F) {
      std::snprintf(word, sizeof word, "%02X", static_cast<unsigned>(item.Code));
    } else {
      std::snprintf(word, sizeof word, "%c", static_cast<char>(item.Code));
    }
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

}  // namespace isoshade
