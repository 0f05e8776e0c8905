#include "app/formula_fix.h"

#include <cctype>
#include <vector>

#include "formula/compile_postfix.h"
#include "formula/function_names.h"
#include "formula/is_whole_expression.h"

namespace isoshade {

namespace {

bool Compiles(std::string_view formula) {
  PostfixProgram program;
  return CompilePostfix(formula, program).empty() && IsWholeExpression(program);
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The letters that stand alone in a formula: the coordinates and the
// parameters.
bool IsVariableLetter(char c) {
  const char u = Upper(c);
  return u == 'X' || u == 'Y' || u == 'Z' || u == 'K' || u == 'N' || u == 'R' || u == 'S' ||
         u == 'T';
}

bool IsFunctionWord(std::string_view letters) {
  std::string word;
  for (const char c : letters) word += Upper(c);
  for (const FunctionName& name : FunctionNames) {
    if (name.Word == word) return true;
  }
  return false;
}

// A token of the text as a textbook writes it.
enum class Kind { Number, Letter, Function, Open, Close, Operator, Other };
struct Token {
  Kind What;
  std::size_t From, To;  // [From, To) in the text
};

// The tokens, a run of letters split into single letters where each is a
// coordinate or a parameter ("xy" is x times y); false for a word that is
// neither a function nor such letters.
bool Tokens(std::string_view text, std::vector<Token>& tokens) {
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (IsDigit(c) || c == '.') {
      std::size_t j = i;
      while (j < text.size() && (IsDigit(text[j]) || text[j] == '.')) ++j;
      tokens.push_back({Kind::Number, i, j});
      i = j;
    } else if (IsLetter(c)) {
      std::size_t j = i;
      while (j < text.size() && IsLetter(text[j])) ++j;
      const std::string_view word = text.substr(i, j - i);
      if (IsFunctionWord(word)) {
        tokens.push_back({Kind::Function, i, j});
      } else {
        for (std::size_t k = i; k < j; ++k) {
          if (!IsVariableLetter(text[k])) return false;
          tokens.push_back({Kind::Letter, k, k + 1});
        }
      }
      i = j;
    } else if (c == '(') {
      tokens.push_back({Kind::Open, i, i + 1});
      ++i;
    } else if (c == ')') {
      tokens.push_back({Kind::Close, i, i + 1});
      ++i;
    } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^') {
      tokens.push_back({Kind::Operator, i, i + 1});
      ++i;
    } else {
      tokens.push_back({Kind::Other, i, i + 1});
      ++i;
    }
  }
  return true;
}

bool EndsValue(Kind k) { return k == Kind::Number || k == Kind::Letter || k == Kind::Close; }
bool StartsValue(Kind k) {
  return k == Kind::Number || k == Kind::Letter || k == Kind::Function || k == Kind::Open;
}

// The text being mended, each character with the index in the typed
// formula of the character it came from (an inserted "*" that of the
// character it stands before), so that a slip found in a later step is
// marked where the person typed it.
struct Text {
  std::string Chars;
  std::vector<std::size_t> From;

  void Add(char c, std::size_t from) {
    Chars += c;
    From.push_back(from);
  }
};

// One step of the mend: the text after it, the typed place of its first
// slip and its advice.
struct Step {
  Text After;
  std::optional<std::size_t> Place;
  std::string Advice;
};

Step WithoutSpaces(const Text& text) {
  Step step;
  for (std::size_t i = 0; i < text.Chars.size(); ++i) {
    if (text.Chars[i] == ' ') {
      if (!step.Place) step.Place = text.From[i];
    } else {
      step.After.Add(text.Chars[i], text.From[i]);
    }
  }
  if (step.Place) step.Advice = "remove the spaces";
  return step;
}

Step WithCarets(const Text& text) {
  Step step;
  const std::string& chars = text.Chars;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == '*' && i + 1 < chars.size() && chars[i + 1] == '*') {
      if (!step.Place) step.Place = text.From[i];
      step.After.Add('^', text.From[i]);
      ++i;
    } else {
      step.After.Add(chars[i], text.From[i]);
    }
  }
  if (step.Place) step.Advice = "use ^ for a power";
  return step;
}

// "L=R" as "L-R", or "L-(R)" where R is more than one number or letter;
// "L=0" as "L".
Step LeftSide(const Text& text) {
  Step step;
  const std::string& chars = text.Chars;
  const std::size_t equals = chars.find('=');
  if (equals == std::string::npos || chars.find('=', equals + 1) != std::string::npos ||
      equals == 0 || equals + 1 == chars.size()) {
    step.After = text;
    return step;
  }
  const std::string right = chars.substr(equals + 1);
  std::vector<Token> tokens;
  const bool simple = Tokens(right, tokens) && tokens.size() == 1 &&
                      (tokens[0].What == Kind::Number || tokens[0].What == Kind::Letter);
  const std::size_t at = text.From[equals];
  for (std::size_t i = 0; i < equals; ++i) step.After.Add(chars[i], text.From[i]);
  if (right != "0") {
    step.After.Add('-', at);
    if (!simple) step.After.Add('(', at);
    for (std::size_t i = equals + 1; i < chars.size(); ++i) step.After.Add(chars[i], text.From[i]);
    if (!simple) step.After.Add(')', text.From.back());
  }
  step.Place = at;
  step.Advice = "write only the left side: for " + chars + " type " + step.After.Chars;
  return step;
}

// The products a textbook writes without their "*".
Step WithProducts(const Text& text) {
  Step step;
  const std::string& chars = text.Chars;
  std::vector<Token> tokens;
  if (!Tokens(chars, tokens)) {
    step.After = text;
    return step;
  }
  std::size_t copied = 0;
  const auto copyTo = [&](std::size_t end) {
    for (; copied < end; ++copied) step.After.Add(chars[copied], text.From[copied]);
  };
  for (std::size_t t = 0; t + 1 < tokens.size(); ++t) {
    if (!EndsValue(tokens[t].What) || !StartsValue(tokens[t + 1].What)) continue;
    const std::size_t at = tokens[t + 1].From;
    if (!step.Place) {
      step.Place = text.From[at];
      // The two neighbours as typed, with the "*" between them.
      step.Advice = "write " + chars.substr(tokens[t].From, tokens[t].To - tokens[t].From) + "*" +
                    chars.substr(tokens[t + 1].From, tokens[t + 1].To - tokens[t + 1].From);
    }
    copyTo(at);
    step.After.Add('*', text.From[at]);
  }
  copyTo(chars.size());
  return step;
}

}  // namespace

std::string LettersInBothCases(std::string_view formula) {
  std::vector<Token> tokens;
  Tokens(formula, tokens);
  bool lower[26] = {};
  bool upper[26] = {};
  for (const Token& token : tokens) {
    if (token.What != Kind::Letter) continue;
    const char c = formula[token.From];
    (std::islower(static_cast<unsigned char>(c)) ? lower : upper)[Upper(c) - 'A'] = true;
  }
  std::string both;
  for (int i = 0; i < 26; ++i) {
    if (lower[i] && upper[i]) both += static_cast<char>('A' + i);
  }
  return both;
}

int FormulaItemCount(std::string_view formula) {
  std::vector<Token> tokens;
  Tokens(formula, tokens);
  int count = 0;
  for (const Token& token : tokens) {
    if (token.What != Kind::Open && token.What != Kind::Close) ++count;
  }
  return count;
}

std::optional<FormulaFix> SuggestFormulaFix(std::string_view formula) {
  if (Compiles(formula)) return std::nullopt;
  const int items = FormulaItemCount(formula);
  if (items > kMaxFormulaItems) {
    FormulaFix fix;
    fix.Place = formula.size();
    fix.Advice = "a formula holds at most " + std::to_string(kMaxFormulaItems) +
                 " items (numbers, letters, operators and functions); this one has " +
                 std::to_string(items);
    return fix;
  }

  // The steps in turn, each on the text the one before left.
  Text typed;
  for (std::size_t i = 0; i < formula.size(); ++i) typed.Add(formula[i], i);
  const Step spaces = WithoutSpaces(typed);
  const Step carets = WithCarets(spaces.After);
  const Step side = LeftSide(carets.After);
  const Step products = WithProducts(side.After);

  FormulaFix fix;
  std::optional<std::size_t> place;
  for (const Step* step : {&spaces, &carets, &side, &products}) {
    if (step->Advice.empty()) continue;
    if (!fix.Advice.empty()) fix.Advice += "; ";
    fix.Advice += step->Advice;
    if (!place || *step->Place < *place) place = step->Place;
  }
  if (fix.Advice.empty() || !Compiles(products.After.Chars)) return std::nullopt;
  fix.Place = *place;
  fix.Formula = products.After.Chars;
  return fix;
}

}  // namespace isoshade
