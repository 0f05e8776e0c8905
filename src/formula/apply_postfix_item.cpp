#include "formula/apply_postfix_item.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "base/messages.h"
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

// A non-finite result from finite operands is an arithmetic fault that no
// test of the language catches: report it instead of letting it spread.
// One comparison fails for infinity and NaN alike.
std::string_view Checked(double result) noexcept {
  if (std::fabs(result) <= kLargest) return {};
  return std::isnan(result) ? msg::kFloatInvalid : msg::kFloatOverflow;
}

// x / sqrt(1 - x·x), the tangent of arcsin x, for |x| < 1.
double ArcsinTangent(double x) noexcept { return x / std::sqrt(1.0 - x * x); }

}  // namespace

std::string_view ApplyPower(double a, double b, double& result) noexcept {
  if (std::fabs(a) < kEpsilon && b < 0.0) return msg::kBadPowerBase;
  if (b == 0.0) {
    result = 1.0;  // also 0^0
    return {};
  }
  const WholeNumber k = TestWholeNumber(b);
  if (!k.InRange) return msg::kFloatInvalid;
  if (k.Whole) {
    // IntPower(a, k), with the product kept apart so that a product that
    // underflowed to 0 under a negative exponent is told from overflow.
    if (k.Value == 2) {
      result = a * a;  // the product 1·a·a, whose first step is exact
    } else if (k.Value >= 0) {
      result = RepeatedProduct(a, static_cast<std::uint32_t>(k.Value));
    } else {
      const double product = RepeatedProduct(a, 0u - static_cast<std::uint32_t>(k.Value));
      if (product == 0.0) return msg::kFloatDivisionByZero;
      result = 1.0 / product;
    }
    return {};
  }
  if (a >= kEpsilon) {
    result = std::exp(b * std::log(a));
    return {};
  }
  return msg::kBadPowerBase;  // a zero or negative base, a fractional exponent
}

std::string_view ApplyBinaryItem(std::uint8_t code, double a, double b, double& result) noexcept {
  switch (code) {
    case '+':
      result = a + b;
      break;
    case '-':
      result = a - b;
      break;
    case '*':
      result = a * b;
      break;
    case '/':
      if (std::fabs(b) < kEpsilon) return msg::kDivisionByZero;
      result = a / b;
      break;
    case '^': {
      const std::string_view message = ApplyPower(a, b, result);
      if (!message.empty()) return message;
      break;
    }
    default:
      return msg::kEvalBadExpression;  // a code no compiled program holds
  }
  return Checked(result);
}

std::string_view ApplyUnaryItem(std::uint8_t code, double x, double& result) noexcept {
  switch (code) {
    case code::kSignChange:
      result = -x;
      break;
    case code::kSin:
      result = std::sin(x);
      break;
    case code::kCos:
      result = std::cos(x);
      break;
    case code::kExp:
      result = std::exp(x);
      break;
    case code::kLn:
      if (x < kEpsilon) return msg::kBadLogArgument;
      result = std::log(x);
      break;
    case code::kArctan:
      result = std::atan(x);
      break;
    case code::kTan: {
      const double cosine = std::cos(x);
      if (std::fabs(cosine) < kEpsilon) return msg::kUndefinedTangent;
      result = std::sin(x) / cosine;
      break;
    }
    case code::kSqr:
      result = x * x;
      break;
    case code::kSqrt:
      if (x < 0.0) return msg::kNegativeSqrt;
      result = std::sqrt(x);
      break;
    case code::kAbs:
      result = std::fabs(x);
      break;
    case code::kArcsin:
      if (std::fabs(x) < 1.0) {
        result = std::atan(ArcsinTangent(x));
      } else if (x == -1.0) {
        result = -kHalfPi;
      } else if (x == 1.0) {
        result = kHalfPi;
      } else {
        return msg::kBadArcsin;
      }
      break;
    case code::kArccos:
      if (std::fabs(x) < 1.0) {
        result = kHalfPi - std::atan(ArcsinTangent(x));
      } else if (x == -1.0) {
        result = std::numbers::pi;
      } else if (x == 1.0) {
        result = 0.0;
      } else {
        return msg::kBadArccos;
      }
      break;
    case code::kFactorial: {
      if (x < 0.0) return msg::kBadFactorial;
      const WholeNumber n = TestWholeNumber(x);
      if (!n.InRange) return msg::kFloatInvalid;
      // Above 12 the factorial does not fit its 32-bit result.
      if (!n.Whole || n.Value > kMaxFactorialArgument) return msg::kBadFactorial;
      result = static_cast<double>(Factorial(n.Value));
      break;
    }
    default:
      return msg::kEvalBadExpression;  // a code no compiled program holds
  }
  return Checked(result);
}

}  // namespace isoshade
