#include "formula/compile_postfix.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "base/messages.h"
#include "formula/check_and_encode.h"
#include "formula/code_bytes.h"
#include "formula/scan_token.h"
#include "formula/variables.h"

namespace isoshade {
namespace {

// Whether an incoming operator or function pops `top` off the operator stack
// before it is pushed. This is what gives functions the tightest binding,
// then '^', then '*' and '/', then the sign change, then '+' and '-', all
// grouped from the left. '(' is never popped by an operator.
bool Pops(std::uint8_t incoming, std::uint8_t top) {
  const bool topIsFunction = code::IsFunction(top);
  switch (incoming) {
    case '+':
    case '-':
      return code::IsBinaryOperator(top) || top == code::kSignChange || topIsFunction;
    case '*':
    case '/':
      return top == '*' || top == '/' || top == '^' || topIsFunction;
    case '^':
      return top == '^' || topIsFunction;
    case code::kSignChange:
      return code::IsBinaryOperator(top) || topIsFunction;
    default:  // a function
      return topIsFunction;
  }
}

// Shunting-yard state: the program being written and the operator stack.
// Both are bounded; running past either bound rejects the formula, which the
// unlimited formula field makes possible.
class Compiler {
 public:
  explicit Compiler(PostfixProgram& program) : program_(program) {}

  bool Append(std::uint8_t code, double value) {
    if (count_ == static_cast<std::size_t>(kMaxPostfixItems)) return false;
    program_[count_++] = PostfixItem{code, value};
    return true;
  }

  bool Push(std::uint8_t code) {
    if (depth_ == stack_.size()) return false;
    stack_[depth_++] = code;
    return true;
  }

  bool Empty() const { return depth_ == 0; }
  std::uint8_t Top() const { return stack_[depth_ - 1]; }
  std::uint8_t Pop() { return stack_[--depth_]; }

 private:
  PostfixProgram& program_;
  std::size_t count_ = 0;
  std::array<std::uint8_t, 255> stack_{};
  std::size_t depth_ = 0;
};

// On a refusal *stopAt (when given) is the 1-based code position of the
// token that does not fit, or the code's length + 1 at its end.
std::string_view Translate(const std::string& code, PostfixProgram& program,
                           std::size_t* stopAt = nullptr) {
  std::size_t position = 1;
  const std::string_view message = [&]() -> std::string_view {
    Compiler compiler(program);
    for (;;) {
      const ScannedToken token = ScanToken(code, position);
      if (!token.Found) break;
      const std::uint8_t kind = token.Kind;
      if (kind == '#') return msg::kBadNumber;
      if (kind == '$') {
        if (!compiler.Append(code::kNumber, token.Value)) return msg::kBadExpression;
        position += token.Length;
        continue;
      }
      if (variable::IsVariable(kind)) {
        if (!compiler.Append(kind, 0.0)) return msg::kBadExpression;
      } else if (kind == code::kPi) {
        if (!compiler.Append(code::kNumber, std::numbers::pi)) return msg::kBadExpression;
      } else if (kind == '(') {
        if (!compiler.Push(kind)) return msg::kBadExpression;
      } else if (kind == ')') {
        for (;;) {
          if (compiler.Empty()) return msg::kBadExpression;  // no '(' for this ')'
          const std::uint8_t top = compiler.Pop();
          if (top == '(') break;
          if (!compiler.Append(top, 0.0)) return msg::kBadExpression;
        }
      } else if (code::IsBinaryOperator(kind) || kind == code::kSignChange ||
                 code::IsFunction(kind)) {
        while (!compiler.Empty() && Pops(kind, compiler.Top())) {
          if (!compiler.Append(compiler.Pop(), 0.0)) return msg::kBadExpression;
        }
        if (!compiler.Push(kind)) return msg::kBadExpression;
      } else {
        return msg::kBadExpression;  // no checked code string holds any other byte
      }
      ++position;
    }
    while (!compiler.Empty()) {
      const std::uint8_t top = compiler.Pop();
      // Balanced counts and no unmatched ')' leave no '(' behind; kept as a guard.
      if (top == '(') return msg::kBadExpression;
      if (!compiler.Append(top, 0.0)) return msg::kBadExpression;
    }
    return {};
  }();
  if (!message.empty() && stopAt != nullptr) *stopAt = position;
  return message;
}

}  // namespace

std::string_view CompilePostfix(std::string_view formula, PostfixProgram& program) {
  FormulaScratch scratch;
  return CompilePostfix(formula, program, scratch);
}

std::string_view CompilePostfix(std::string_view formula, PostfixProgram& program,
                                FormulaScratch& scratch) {
  program.fill(PostfixItem{});
  if (!CheckAndEncode(formula, scratch)) return msg::kBadExpression;
  const std::string_view message = Translate(scratch.Code, program);
  // A rejected formula leaves no partial program that could be run by mistake.
  if (!message.empty()) program.fill(PostfixItem{});
  return message;
}

std::string_view CompilePostfix(std::string_view formula, PostfixProgram& program,
                                FormulaScratch& scratch, int& stopPosition) {
  stopPosition = 0;
  program.fill(PostfixItem{});
  std::vector<std::size_t> sources;
  std::size_t failAt = 0;
  const auto toPosition = [](std::size_t index) {
    return index >= static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(index) + 1;
  };
  if (!CheckAndEncode(formula, scratch, &sources, failAt)) {
    stopPosition = toPosition(failAt);
    return msg::kBadExpression;
  }
  std::size_t codePosition = 0;
  const std::string_view message = Translate(scratch.Code, program, &codePosition);
  if (!message.empty()) {
    program.fill(PostfixItem{});
    // Positions past the code's end (the end markers) map to the formula's end.
    const std::size_t index = std::min(codePosition, sources.size()) - 1;
    stopPosition = toPosition(sources[index]);
  }
  return message;
}

}  // namespace isoshade
