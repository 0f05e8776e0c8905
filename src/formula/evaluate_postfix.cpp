#include "formula/evaluate_postfix.h"

#include <cmath>
#include <limits>

#include "base/messages.h"
#include "formula/apply_postfix_item.h"
#include "formula/code_bytes.h"
#include "formula/walk_postfix.h"

namespace isoshade {
namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

// Doubles, one per stack entry, with the language's arithmetic; the first
// message that stops the run is kept.
struct PointArithmetic {
  // The stack is left unwritten here: a run writes each entry before it
  // reads it.
  explicit PointArithmetic(const Vector3D& at) : At(at) {}

  const Vector3D At;  // a copy: the loop reads it beside the stack
  std::string_view Message;
  // One value per item at most, so the stack cannot overflow.
  double Stack[kPostfixCapacity];

  bool Constant(int i, double v) {
    Stack[i] = v;
    return true;
  }
  bool Coordinate(int i, int axis) {
    Stack[i] = axis == 0 ? At.X : (axis == 1 ? At.Y : At.Z);
    return true;
  }
  bool Binary(std::uint8_t c, int a, int b) {
    double result;
    switch (c) {
      case '+':
        result = Stack[a] + Stack[b];
        break;
      case '-':
        result = Stack[a] - Stack[b];
        break;
      case '*':
        result = Stack[a] * Stack[b];
        break;
      default: {
        const std::string_view message = ApplyBinaryItem(c, Stack[a], Stack[b], result);
        return Kept(message, a, result);
      }
    }
    return Store(a, result);
  }
  bool Unary(std::uint8_t c, int i) {
    double result;
    const std::string_view message = ApplyUnaryItem(c, Stack[i], result);
    return Kept(message, i, result);
  }

  // The result of a step that tests its own result; the message is kept
  // only when there is one, so a step that succeeds writes one entry.
  bool Kept(std::string_view message, int i, double result) {
    if (!message.empty()) {
      Message = message;
      return false;
    }
    Stack[i] = result;
    return true;
  }

  // A non-finite result from finite operands is an arithmetic fault that no
  // test of the language catches: report it instead of letting it spread.
  // Fails for infinity and NaN alike, with one comparison on the hot path.
  bool Store(int i, double result) {
    if (!(std::fabs(result) <= kLargest)) {
      Message = std::isnan(result) ? msg::kFloatInvalid : msg::kFloatOverflow;
      return false;
    }
    Stack[i] = result;
    return true;
  }
};

}  // namespace

// Placed on a 32-byte boundary: as with the row evaluator, the loop's speed
// moved by some ten per cent with where the linker put it; this placement
// measured as fast as the best of the stack machine it replaces.
[[gnu::aligned(32)]] Evaluation EvaluatePostfix(const PostfixProgram& program,
                                                const FormulaParameters& parameters,
                                                const Vector3D& point) noexcept {
  PointArithmetic on(point);
  switch (WalkPostfix(program, parameters, on)) {
    case WalkEnd::One:
      return Evaluation{on.Stack[0], {}};
    case WalkEnd::Stopped:
      return Evaluation{0.0, on.Message};
    default:
      return Evaluation{0.0, msg::kEvalBadExpression};
  }
}

}  // namespace isoshade
