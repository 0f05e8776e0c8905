#include "trace/exact_gradient.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "formula/apply_postfix_item.h"
#include "formula/code_bytes.h"
#include "formula/int_power.h"
#include "formula/variables.h"
#include "formula/walk_postfix.h"
#include "formula/whole_number.h"

namespace isoshade {

namespace {

using Dual = GradientScratch::Dual;

constexpr double kLargest = std::numeric_limits<double>::max();

// The derivative part of a, times f.
Dual Scale(const Dual& a, double value, double f) {
  return Dual{value, a.Dx * f, a.Dy * f, a.Dz * f};
}

// The operand and `out` may be the same stack entry, as ExactGradient passes them: x is copied
// first and Scale builds its result before the assignment.
bool UnaryDual(std::uint8_t c, const Dual& a, Dual& out) {
  double v;
  if (!ApplyUnaryItem(c, a.Value, v).empty()) return false;
  const double x = a.Value;
  double f = 0.0;  // dv/dx
  switch (c) {
    case code::kSignChange:
      f = -1.0;
      break;
    case code::kSin:
      f = std::cos(x);
      break;
    case code::kCos:
      f = -std::sin(x);
      break;
    case code::kExp:
      f = v;
      break;
    case code::kLn:
      f = 1.0 / x;
      break;
    case code::kArctan:
      f = 1.0 / (1.0 + x * x);
      break;
    case code::kTan:
      f = 1.0 + v * v;
      break;
    case code::kSqr:
      f = 2.0 * x;
      break;
    case code::kSqrt:
      // At v = 0 the quotient would be infinite, and infinity times a zero partial is NaN, so the
      // final check would drop the whole gradient, other terms included. At x = 4, v = 2 and f =
      // 0.25.
      f = v > 0.0 ? 0.5 / v : 0.0;
      break;
    case code::kAbs:
      f = x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0);
      break;
    case code::kArcsin:
      f = std::fabs(x) < 1.0 ? 1.0 / std::sqrt(1.0 - x * x) : 0.0;
      break;
    case code::kArccos:
      f = std::fabs(x) < 1.0 ? -1.0 / std::sqrt(1.0 - x * x) : 0.0;
      break;
    default:  // the factorial is constant between its whole arguments
      f = 0.0;
      break;
  }
  out = Scale(a, v, f);
  return true;
}

bool BinaryDual(std::uint8_t c, const Dual& a, const Dual& b, Dual& out) {
  double v;
  if (!ApplyBinaryItem(c, a.Value, b.Value, v).empty()) return false;
  switch (c) {
    case '+':
      out = Dual{v, a.Dx + b.Dx, a.Dy + b.Dy, a.Dz + b.Dz};
      return true;
    case '-':
      out = Dual{v, a.Dx - b.Dx, a.Dy - b.Dy, a.Dz - b.Dz};
      return true;
    case '*':
      out = Dual{v, a.Dx * b.Value + a.Value * b.Dx, a.Dy * b.Value + a.Value * b.Dy,
                 a.Dz * b.Value + a.Value * b.Dz};
      return true;
    // For x / y at x = 6, y = 2: v = 3, Dx = 1 / 2 and Dy = (0 - 3 * 1) / 2 = -1.5.
    case '/':
      // (a' - v b') / b
      out = Dual{v, (a.Dx - v * b.Dx) / b.Value, (a.Dy - v * b.Dy) / b.Value,
                 (a.Dz - v * b.Dz) / b.Value};
      return true;
    default: {  // '^'
      // Has to come before the whole-number case, which would raise the base to -1 and has no
      // finite factor at a base of 0.
      if (b.Value == 0.0) {
        out = Dual{v, 0.0, 0.0, 0.0};
        return true;
      }
      // For x^3 at x = 2 the factor is 3 * 2^2 = 12; for x^-1 it is -1 * 2^-2 = -0.25.
      const WholeNumber k = TestWholeNumber(b.Value);
      if (k.Whole) {
        // k a^(k-1) a'; the exponent of a whole power does not vary in a
        // way the evaluator sees (it would leave whole numbers).
        const double f = static_cast<double>(k.Value) * IntPower(a.Value, k.Value - 1);
        out = Scale(a, v, f);
        return true;
      }
      // a^b = exp(b ln a), a > 0: v (b' ln a + b a' / a).
      const double lnA = std::log(a.Value);
      const double fa = v * b.Value / a.Value;
      const double fb = v * lnA;
      out = Dual{v, a.Dx * fa + b.Dx * fb, a.Dy * fa + b.Dy * fb, a.Dz * fa + b.Dz * fb};
      return true;
    }
  }
}

// Dual numbers, one per stack entry, for the walk.
struct DualArithmetic {
  Dual* Stack;
  const Vector3D& At;

  bool Constant(int i, double v) {
    Stack[i] = Dual{v, 0.0, 0.0, 0.0};
    return true;
  }
  bool Coordinate(int i, int axis) {
    Stack[i] = axis == 0   ? Dual{At.X, 1.0, 0.0, 0.0}
               : axis == 1 ? Dual{At.Y, 0.0, 1.0, 0.0}
                           : Dual{At.Z, 0.0, 0.0, 1.0};
    return true;
  }
  bool Binary(std::uint8_t c, int ia, int ib) {
    Dual& a = Stack[ia];
    const Dual& b = Stack[ib];
    switch (c) {
      // The polynomials' operations here, as BinaryDual and the evaluator
      // compute them (a result beyond the doubles fails).
      case '+':
        a = Dual{a.Value + b.Value, a.Dx + b.Dx, a.Dy + b.Dy, a.Dz + b.Dz};
        break;
      case '-':
        a = Dual{a.Value - b.Value, a.Dx - b.Dx, a.Dy - b.Dy, a.Dz - b.Dz};
        break;
      case '*':
        a = Dual{a.Value * b.Value, a.Dx * b.Value + a.Value * b.Dx,
                 a.Dy * b.Value + a.Value * b.Dy, a.Dz * b.Value + a.Value * b.Dz};
        break;
      case '^':
        // x^2 as ApplyPower and BinaryDual give it: the value a·a, the
        // factor 2·a^1 (and a^1 is a itself).
        if (b.Value == 2.0) return Square(a);
        [[fallthrough]];
      default:
        return BinaryDual(c, a, b, a);
    }
    return std::fabs(a.Value) <= kLargest;
  }
  bool Unary(std::uint8_t c, int i) {
    if (c == code::kSqr) return Square(Stack[i]);
    return UnaryDual(c, Stack[i], Stack[i]);
  }
  bool Square(Dual& a) {
    const double x = a.Value;
    a = Scale(a, x * x, 2.0 * x);
    return std::fabs(a.Value) <= kLargest;
  }
};

}  // namespace

Vector3D ExactGradient(const PostfixProgram& program, const ViewState& parameters,
                       const Vector3D& at, GradientScratch& scratch) {
  DualArithmetic on{scratch.Stack, at};
  const Vector3D none{0.0, 0.0, 0.0};
  if (WalkPostfix(program, variable::ParametersOf(parameters), on) != WalkEnd::One) return none;
  const Dual& r = scratch.Stack[0];
  if (!std::isfinite(r.Dx) || !std::isfinite(r.Dy) || !std::isfinite(r.Dz)) return none;
  return Vector3D{r.Dx, r.Dy, r.Dz};
}

}  // namespace isoshade
