#include "formula/apply_postfix_item.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "formula/code_bytes.h"
#include "formula/factorial.h"
#include "formula/int_power.h"
#include "formula/whole_number.h"

namespace isoshade {

namespace {

// The tests and constants of EvaluatePostfix, case for case.
constexpr double kEpsilon = 1e-15;
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kHalfPi = std::numbers::pi / 2.0;

bool InRange(double result) noexcept { return std::fabs(result) <= kLargest; }

double ArcsinTangent(double x) noexcept { return x / std::sqrt(1.0 - x * x); }

}  // namespace

bool ApplyPower(double a, double b, double& result) noexcept {
  if (std::fabs(a) < kEpsilon && b < 0.0) return false;
  if (b == 0.0) {
    result = 1.0;
    return true;
  }
  const WholeNumber k = TestWholeNumber(b);
  if (!k.InRange) return false;
  if (k.Whole) {
    if (k.Value == 2) {
      result = a * a;
    } else if (k.Value >= 0) {
      result = RepeatedProduct(a, static_cast<std::uint32_t>(k.Value));
    } else {
      const double product = RepeatedProduct(a, 0u - static_cast<std::uint32_t>(k.Value));
      if (product == 0.0) return false;
      result = 1.0 / product;
    }
    return true;
  }
  if (a >= kEpsilon) {
    result = std::exp(b * std::log(a));
    return true;
  }
  return false;
}

bool ApplyBinaryItem(std::uint8_t code, double a, double b, double& result) noexcept {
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
      if (std::fabs(b) < kEpsilon) return false;
      result = a / b;
      break;
    case '^':
      if (!ApplyPower(a, b, result)) return false;
      break;
    default:
      return false;
  }
  return InRange(result);
}

bool ApplyUnaryItem(std::uint8_t code, double x, double& result) noexcept {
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
      if (x < kEpsilon) return false;
      result = std::log(x);
      break;
    case code::kArctan:
      result = std::atan(x);
      break;
    case code::kTan: {
      const double cosine = std::cos(x);
      if (std::fabs(cosine) < kEpsilon) return false;
      result = std::sin(x) / cosine;
      break;
    }
    case code::kSqr:
      result = x * x;
      break;
    case code::kSqrt:
      if (x < 0.0) return false;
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
        return false;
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
        return false;
      }
      break;
    case code::kFactorial: {
      if (x < 0.0) return false;
      const WholeNumber n = TestWholeNumber(x);
      if (!n.InRange || !n.Whole || n.Value > kMaxFactorialArgument) return false;
      result = static_cast<double>(Factorial(n.Value));
      break;
    }
    default:
      return false;
  }
  return InRange(result);
}

}  // namespace isoshade
