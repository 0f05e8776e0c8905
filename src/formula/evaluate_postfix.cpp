#include "formula/evaluate_postfix.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "app/messages.h"
#include "formula/code_bytes.h"
#include "formula/factorial.h"
#include "formula/int_power.h"
#include "formula/whole_number.h"

namespace isoshade {
namespace {

// A value "below epsilon" is less than 1e-15 as an exact number; the double
// nearest to 1e-15 lies just above it, so a plain < test is that comparison.
constexpr double kEpsilon = 1e-15;
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kHalfPi = std::numbers::pi / 2.0;

Evaluation Fail(std::string_view message) noexcept { return Evaluation{0.0, message}; }

// A non-finite result from finite operands is an arithmetic fault that no
// test of the language catches: report it instead of letting it spread.
Evaluation Fault(double result) noexcept {
  return Fail(std::isnan(result) ? msg::kFloatInvalid : msg::kFloatOverflow);
}

// x / sqrt(1 - x·x), the tangent of arcsin x, for |x| < 1.
double ArcsinTangent(double x) noexcept { return x / std::sqrt(1.0 - x * x); }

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
      case 'X':
        stack[size++] = state.SampleX;
        continue;
      case 'Y':
        stack[size++] = state.SampleY;
        continue;
      case 'Z':
        stack[size++] = state.SampleZ;
        continue;
      case 'K':
        stack[size++] = state.ParamK;
        continue;
      case 'N':
        stack[size++] = state.ParamN;
        continue;
      case 'R':
        stack[size++] = state.ParamR;
        continue;
      case 'S':
        stack[size++] = state.ParamS;
        continue;
      case 'T':
        stack[size++] = state.ParamT;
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
      case '/': {
        if (size < 2) return Fail(msg::kEvalBadExpression);
        --size;
        const double b = stack[size];
        if (std::fabs(b) < kEpsilon) return Fail(msg::kDivisionByZero);
        result = stack[size - 1] / b;
        break;
      }
      case '^': {
        if (size < 2) return Fail(msg::kEvalBadExpression);
        --size;
        const double a = stack[size - 1];
        const double b = stack[size];
        if (std::fabs(a) < kEpsilon && b < 0.0) return Fail(msg::kBadPowerBase);
        if (b == 0.0) {
          result = 1.0;  // also 0^0
          break;
        }
        const WholeNumber k = TestWholeNumber(b);
        if (!k.InRange) return Fail(msg::kFloatInvalid);
        if (k.Whole) {
          // IntPower(a, k), with the product kept apart so that a product that
          // underflowed to 0 under a negative exponent is told from overflow.
          if (k.Value == 2) {
            result = a * a;  // the product 1·a·a, whose first step is exact
          } else if (k.Value >= 0) {
            result = RepeatedProduct(a, static_cast<std::uint32_t>(k.Value));
          } else {
            const double product = RepeatedProduct(a, 0u - static_cast<std::uint32_t>(k.Value));
            if (product == 0.0) return Fail(msg::kFloatDivisionByZero);
            result = 1.0 / product;
          }
          break;
        }
        if (a >= kEpsilon) {
          result = std::exp(b * std::log(a));
          break;
        }
        return Fail(msg::kBadPowerBase);  // a zero or negative base, a fractional exponent
      }

      case code::kSignChange:
        if (size < 1) return Fail(msg::kEvalBadExpression);
        result = -stack[size - 1];
        break;
      case code::kSin:
        if (size < 1) return Fail(msg::kEvalBadExpression);
        result = std::sin(stack[size - 1]);
        break;
      case code::kCos:
        if (size < 1) return Fail(msg::kEvalBadExpression);
        result = std::cos(stack[size - 1]);
        break;
      case code::kExp:
        if (size < 1) return Fail(msg::kEvalBadExpression);
        result = std::exp(stack[size - 1]);
        break;
      case code::kLn: {
        if (size < 1) return Fail(msg::kEvalBadExpression);
        const double x = stack[size - 1];
        if (x < kEpsilon) return Fail(msg::kBadLogArgument);
        result = std::log(x);
        break;
      }
      case code::kArctan:
        if (size < 1) return Fail(msg::kEvalBadExpression);
        result = std::atan(stack[size - 1]);
        break;
      case code::kTan: {
        if (size < 1) return Fail(msg::kEvalBadExpression);
        const double x = stack[size - 1];
        const double cosine = std::cos(x);
        if (std::fabs(cosine) < kEpsilon) return Fail(msg::kUndefinedTangent);
        result = std::sin(x) / cosine;
        break;
      }
      case code::kSqr: {
        if (size < 1) return Fail(msg::kEvalBadExpression);
        const double x = stack[size - 1];
        result = x * x;
        break;
      }
      case code::kSqrt: {
        if (size < 1) return Fail(msg::kEvalBadExpression);
        const double x = stack[size - 1];
        if (x < 0.0) return Fail(msg::kNegativeSqrt);
        result = std::sqrt(x);
        break;
      }
      case code::kAbs:
        if (size < 1) return Fail(msg::kEvalBadExpression);
        result = std::fabs(stack[size - 1]);
        break;
      case code::kArcsin: {
        if (size < 1) return Fail(msg::kEvalBadExpression);
        const double x = stack[size - 1];
        if (std::fabs(x) < 1.0) {
          result = std::atan(ArcsinTangent(x));
        } else if (x == -1.0) {
          result = -kHalfPi;
        } else if (x == 1.0) {
          result = kHalfPi;
        } else {
          return Fail(msg::kBadArcsin);
        }
        break;
      }
      case code::kArccos: {
        if (size < 1) return Fail(msg::kEvalBadExpression);
        const double x = stack[size - 1];
        if (std::fabs(x) < 1.0) {
          result = kHalfPi - std::atan(ArcsinTangent(x));
        } else if (x == -1.0) {
          result = std::numbers::pi;
        } else if (x == 1.0) {
          result = 0.0;
        } else {
          return Fail(msg::kBadArccos);
        }
        break;
      }
      case code::kFactorial: {
        if (size < 1) return Fail(msg::kEvalBadExpression);
        const double x = stack[size - 1];
        if (x < 0.0) return Fail(msg::kBadFactorial);
        const WholeNumber n = TestWholeNumber(x);
        if (!n.InRange) return Fail(msg::kFloatInvalid);
        // Above 12 the factorial does not fit its 32-bit result.
        if (!n.Whole || n.Value > kMaxFactorialArgument) return Fail(msg::kBadFactorial);
        result = static_cast<double>(Factorial(n.Value));
        break;
      }

      case code::kEnd:
        // Exactly one value is the result; none or several mean the formula
        // was not one complete expression ('()', '2x').
        if (size != 1) return Fail(msg::kEvalBadExpression);
        return Evaluation{stack[0], {}};
      default:
        return Fail(msg::kEvalBadExpression);  // a code no compiled program holds
    }
    // Fails for infinity and NaN alike, with one comparison on the hot path.
    if (!(std::fabs(result) <= kLargest)) return Fault(result);
    stack[size - 1] = result;
  }
  // Every entry was an item: no end marker, which no compiled program lacks.
  return Fail(msg::kEvalBadExpression);
}

}  // namespace isoshade
