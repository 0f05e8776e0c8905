#include "formula/check_and_encode.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "formula/code_bytes.h"
#include "formula/function_names.h"
#include "formula/variables.h"

namespace isoshade {
namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsDigitOrPoint(unsigned char c) { return IsDigit(c) || c == '.'; }
bool IsLetter(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsOperator(unsigned char c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}

// The letters that occur in the variables, the function words and "PI".
bool IsAcceptedLetter(unsigned char c) {
  const char letter = static_cast<char>(c);
  if (variable::IsVariable(c) || std::string_view("PI").find(letter) != std::string_view::npos) {
    return true;
  }
  for (const FunctionName& name : FunctionNames) {
    if (name.Word.find(letter) != std::string_view::npos) return true;
  }
  return false;
}

bool IsAccepted(unsigned char c) {
  return IsDigitOrPoint(c) || c == '(' || c == ')' || IsOperator(c) || IsAcceptedLetter(c);
}

// Code byte of a function word, or 0 if the word is none.
std::uint8_t FunctionCode(std::string_view word) {
  for (const FunctionName& name : FunctionNames) {
    if (name.Word == word) return name.Code;
  }
  return 0;
}

// A word is a letter and all the letters directly after it; returns the
// index just past the word that starts at `start`.
std::size_t WordEnd(const std::string& text, std::size_t start) {
  std::size_t end = start;
  while (end < text.size() && IsLetter(static_cast<unsigned char>(text[end]))) ++end;
  return end;
}

// A sign stands at the start of an expression: first in the text or right
// after an opening parenthesis.
bool StartsExpression(const std::string& text, std::size_t i) {
  return i == 0 || text[i - 1] == '(';
}

// Upper-cases, turns decimal commas into points and checks every character.
// A refusal sets *failAt to the index of the character that does not fit.
bool NormaliseCharacters(std::string& text, std::size_t* failAt) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    if (c == ',') c = '.';
    if (!IsAccepted(c)) {
      *failAt = i;
      return false;
    }
    text[i] = static_cast<char>(c);
  }
  return true;
}

// A refusal sets *failAt to the index where reading stopped: the character
// or word that does not fit, or the text's length when it ended too early.
bool CheckSyntax(const std::string& text, std::size_t* failAt) {
  const std::size_t size = text.size();
  std::size_t opening = 0;
  std::size_t closing = 0;
  std::size_t firstUnopened = size;  // the first ')' beyond the '(' before it
  std::size_t i = 0;
  const auto fail = [failAt](std::size_t at) {
    *failAt = at;
    return false;
  };
  while (i < size) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '.') {
      // Both neighbours must belong to the same run of digits and points, so
      // '.5', '5.' and 'x.5' fail here; '1..2' is left to the number reader.
      if (i == 0 || i + 1 == size) return fail(i);
      if (!IsDigitOrPoint(static_cast<unsigned char>(text[i - 1])) ||
          !IsDigitOrPoint(static_cast<unsigned char>(text[i + 1]))) {
        return fail(i);
      }
    } else if (c == '(') {
      ++opening;
    } else if (c == ')') {
      ++closing;
      if (closing > opening && firstUnopened == size) firstUnopened = i;
    } else if (IsOperator(c)) {
      if (i + 1 < size) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (next == ')' || IsOperator(next)) return fail(i + 1);
      }
    } else if (IsLetter(c)) {
      const std::size_t end = WordEnd(text, i);
      const std::string_view word(text.data() + i, end - i);
      if (word.size() == 1) {
        if (!variable::IsVariable(c)) return fail(i);
      } else if (word != "PI") {
        if (FunctionCode(word) == 0) return fail(i);
        if (end == size || text[end] != '(') return fail(end);
      }
      i = end;
      continue;
    }
    ++i;
  }
  // Only the counts are compared; the compiler rejects a ')' without '('.
  if (opening == closing) return true;
  return fail(opening > closing ? size : firstUnopened);
}

// sources, when given, receives for each code byte the index of the text
// character it comes from.
void Encode(const std::string& text, std::string& code, std::vector<std::size_t>* sources) {
  code.clear();
  if (sources != nullptr) sources->clear();
  std::size_t i = 0;
  std::size_t start = 0;  // the text index the last iteration began at
  while (i < text.size()) {
    // The bytes the last iteration wrote came from where it began.
    if (sources != nullptr) sources->resize(code.size(), start);
    start = i;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '-' && StartsExpression(text, i)) {
      code.push_back(static_cast<char>(code::kSignChange));
    } else if (c == '+' && StartsExpression(text, i)) {
      // A leading plus sign changes nothing and is dropped.
    } else if (IsLetter(c)) {
      const std::size_t end = WordEnd(text, i);
      const std::string_view word(text.data() + i, end - i);
      if (word.size() == 1) {
        code.push_back(static_cast<char>(c));
      } else if (word == "PI") {
        code.push_back(static_cast<char>(code::kPi));
      } else {
        code.push_back(static_cast<char>(FunctionCode(word)));
      }
      i = end;
      continue;
    } else {
      code.push_back(static_cast<char>(c));
    }
    ++i;
  }
  if (sources != nullptr) {
    sources->resize(code.size(), start);
    sources->push_back(text.size());
  }
}

}  // namespace

bool CheckAndEncode(std::string_view formula, FormulaScratch& scratch) {
  std::size_t failAt = 0;
  return CheckAndEncode(formula, scratch, nullptr, failAt);
}

bool CheckAndEncode(std::string_view formula, FormulaScratch& scratch,
                    std::vector<std::size_t>* sources, std::size_t& failAt) {
  failAt = 0;
  if (formula.empty()) return false;
  scratch.Text.assign(formula);
  if (!NormaliseCharacters(scratch.Text, &failAt) || !CheckSyntax(scratch.Text, &failAt)) {
    return false;
  }
  Encode(scratch.Text, scratch.Code, sources);
  return true;
}

std::string CheckAndEncode(std::string_view formula) {
  FormulaScratch scratch;
  if (!CheckAndEncode(formula, scratch)) return std::string(msg::kBadExpression);
  return std::move(scratch.Code);
}

}  // namespace isoshade
