#include "formula/evaluate_postfix.h"

#include <cmath>
#include <limits>

#include "base/messages.h"
#include "formula/apply_postfix_item.h"
#include "formula/code_bytes.h"
#include "formula/variables.h"

namespace isoshade {
namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

Evaluation Fail(std::string_view message) noexcept { return Evaluation{0.0, message}; }

// A non-finite result from finite operands is an arithmetic fault that no
// test of the language catches: report it instead of letting it spread.
Evaluation Fault(double result) noexcept {
  return Fail(std::isnan(result) ? msg::kFloatInvalid : msg::kFloatOverflow);
}

}  // namespace

Evaluation EvaluatePostfix(const ViewState& state, const PostfixProgram& program) noexcept {
  // One value per item at most, so the stack cannot overflow; operand counts
  // are checked, because programs such as 'x+' or '()' lack operands.
  double stack[kPostfixCapacity];
  int size = 0;
  for (const PostfixItem& item : program) {
    double result;
    switch (item.Code) {
      case code::kNumber:
        stack[size++] = item.Value;
        continue;
      case variable::kX:
        stack[size++] = state.SampleX;
        continue;
      case variable::kY:
        stack[size++] = state.SampleY;
        continue;
      case variable::kZ:
        stack[size++] = state.SampleZ;
        continue;

      case '+':
        if (size < 2) return Fail(msg::kEvalBadExpression);
        --size;
        result = stack[size - 1] + stack[size];
        break;
      case '-':
        if (size < 2) return Fail(msg::kEvalBadExpression);
        --size;
        result = stack[size - 1] - stack[size];
        break;
      case '*':
        if (size < 2) return Fail(msg::kEvalBadExpression);
        --size;
        result = stack[size - 1] * stack[size];
        break;
      case '/':
      case '^': {
        if (size < 2) return Fail(msg::kEvalBadExpression);
        --size;
        const std::string_view message =
            ApplyBinaryItem(item.Code, stack[size - 1], stack[size], result);
        if (!message.empty()) return Fail(message);
        stack[size - 1] = result;
        continue;
      }

      case code::kSignChange:
      case code::kSin:
      case code::kCos:
      case code::kExp:
      case code::kLn:
      case code::kArctan:
      case code::kTan:
      case code::kSqr:
      case code::kSqrt:
      case code::kAbs:
      case code::kArcsin:
      case code::kArccos:
      case code::kFactorial: {
        if (size < 1) return Fail(msg::kEvalBadExpression);
        const std::string_view message = ApplyUnaryItem(item.Code, stack[size - 1], result);
        if (!message.empty()) return Fail(message);
        stack[size - 1] = result;
        continue;
      }

      case code::kEnd:
        // Exactly one value is the result; none or several mean the formula
        // was not one complete expression ('()', '2x').
        if (size != 1) return Fail(msg::kEvalBadExpression);
        return Evaluation{stack[0], {}};
      default:
        // A parameter, or a code no compiled program holds.
        if (!variable::IsParameter(item.Code)) return Fail(msg::kEvalBadExpression);
        stack[size++] = variable::ParameterValue(state, item.Code);
        continue;
    }
    // Fails for infinity and NaN alike, with one comparison on the hot path.
    if (!(std::fabs(result) <= kLargest)) return Fault(result);
    stack[size - 1] = result;
  }
  // Every entry was an item: no end marker, which no compiled program lacks.
  return Fail(msg::kEvalBadExpression);
}

}  // namespace isoshade
