/*
 * Evaluates a compiled formula at one point while carrying its first and second derivatives along
 * with the value. WalkPostfix drives a JetArithmetic over the program; a stack slot holds one Jet,
 * and an operation leaves its result in its first operand's slot. Through is the chain rule for a
 * function of one argument, Product and Sum combine two Jets, and quotients and powers are
 * composed from these. Values come from the evaluator's own item functions, which also decide
 * where an item fails.
 */
#include "trace/exact_hessian.h"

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

// The pairs (i, j) of the Hessian's six entries, in their order.
constexpr int kRow[6] = {0, 0, 0, 1, 1, 2};
// Entry 4, for example, pairs row 1 with column 2, the yz derivative.
constexpr int kColumn[6] = {0, 1, 2, 1, 2, 2};

// f(a) with f' = f1 and f'' = f2 at a's value: the gradient f1 a', the
// Hessian f1 a'' + f2 a' a'^T.
Jet Through(const Jet& a, double value, double f1, double f2) {
  Jet r;
  r.Value = value;
  for (int i = 0; i < 3; ++i) r.G[i] = f1 * a.G[i];
  for (int k = 0; k < 6; ++k) r.H[k] = f1 * a.H[k] + f2 * a.G[kRow[k]] * a.G[kColumn[k]];
  return r;
}

// The value is passed in, not multiplied here, so that a quotient formed as a * (1 / b) keeps the
// evaluator's last digits.
Jet Product(const Jet& a, const Jet& b, double value) {
  Jet r;
  r.Value = value;
  for (int i = 0; i < 3; ++i) r.G[i] = a.G[i] * b.Value + a.Value * b.G[i];
  for (int k = 0; k < 6; ++k) {
    const int i = kRow[k];
    const int j = kColumn[k];
    // On the diagonal i equals j and the cross terms double: for x * x at x = 3, H[0] = 0 + 1 + 1
    // + 0 = 2.
    r.H[k] = a.H[k] * b.Value + a.G[i] * b.G[j] + a.G[j] * b.G[i] + a.Value * b.H[k];
  }
  return r;
}

Jet Sum(const Jet& a, const Jet& b, double value, double sign) {
  Jet r;
  r.Value = value;
  for (int i = 0; i < 3; ++i) r.G[i] = a.G[i] + sign * b.G[i];
  for (int k = 0; k < 6; ++k) r.H[k] = a.H[k] + sign * b.H[k];
  return r;
}

// Takes the value first, so that an argument the evaluator rejects returns before a derivative is
// formed. out may be a itself, since Through builds its result apart.
bool UnaryJet(std::uint8_t c, const Jet& a, Jet& out) {
  double v;
  if (!ApplyUnaryItem(c, a.Value, v).empty()) return false;
  const double x = a.Value;
  double f1 = 0.0;
  double f2 = 0.0;
  switch (c) {
    case code::kSignChange:
      f1 = -1.0;
      break;
    case code::kSin:
      f1 = std::cos(x);
      f2 = -v;
      break;
    case code::kCos:
      f1 = -std::sin(x);
      f2 = -v;
      break;
    case code::kExp:
      f1 = v;
      f2 = v;
      break;
    case code::kLn:
      f1 = 1.0 / x;
      f2 = -f1 * f1;
      break;
    case code::kArctan: {
      const double q = 1.0 / (1.0 + x * x);
      f1 = q;
      f2 = -2.0 * x * q * q;
      break;
    }
    case code::kTan:
      f1 = 1.0 + v * v;
      f2 = 2.0 * v * f1;
      break;
    case code::kSqr:
      f1 = 2.0 * x;
      f2 = 2.0;
      break;
    case code::kSqrt:
      // At x = 4, v is 2, f1 is 0.25 and f2 is -0.25 / 8 = -0.03125; at 0 both stay 0 instead of
      // dividing by zero.
      if (v > 0.0) {
        f1 = 0.5 / v;
        f2 = -0.25 / (v * v * v);
      }
      break;
    case code::kAbs:
      f1 = x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0);
      break;
    case code::kArcsin:
    case code::kArccos:
      if (std::fabs(x) < 1.0) {
        const double s = 1.0 / std::sqrt(1.0 - x * x);
        const double sign = c == code::kArcsin ? 1.0 : -1.0;
        f1 = sign * s;
        f2 = sign * x * s * s * s;
      }
      break;
    default:  // the factorial is constant between its whole arguments
      break;
  }
  out = Through(a, v, f1, f2);
  return true;
}

bool BinaryJet(std::uint8_t c, const Jet& a, const Jet& b, Jet& out) {
  double v;
  if (!ApplyBinaryItem(c, a.Value, b.Value, v).empty()) return false;
  switch (c) {
    case '+':
      out = Sum(a, b, v, 1.0);
      return true;
    case '-':
      out = Sum(a, b, v, -1.0);
      return true;
    case '*':
      out = Product(a, b, v);
      return true;
    case '/': {
      // a * (1 / b): 1/b has the derivatives -1/b^2 and 2/b^3.
      const double q = 1.0 / b.Value;
      // At b = 2, q is 0.5 and the derivatives passed on are -0.25 and 0.25.
      out = Product(a, Through(b, q, -q * q, 2.0 * q * q * q), v);
      return true;
    }
    default: {  // '^'
      // Kept apart from the whole exponents below, whose formulas would need a^-1 and a^-2, which
      // have no finite value at a = 0.
      if (b.Value == 0.0) {
        out = Jet();
        out.Value = v;
        return true;
      }
      const WholeNumber k = TestWholeNumber(b.Value);
      if (k.Whole) {
        // For a^3 at a = 2 the factors are 3 * 4 = 12 and 6 * 2 = 12. The exponent's own
        // derivatives are left out, as in BinaryDual.
        const double n = static_cast<double>(k.Value);
        out = Through(a, v, n * IntPower(a.Value, k.Value - 1),
                      n * (n - 1.0) * IntPower(a.Value, k.Value - 2));
        return true;
      }
      // a^b = exp(b ln a), a > 0.
      const double q = 1.0 / a.Value;
      const Jet lnA = Through(a, std::log(a.Value), q, -q * q);
      const Jet u = Product(b, lnA, b.Value * lnA.Value);
      // exp is its own first and second derivative, so v serves as all three; u's own value is not
      // used.
      out = Through(u, v, v, v);
      return true;
    }
  }
}

struct JetArithmetic {
  Jet* Stack;
  const Vector3D& At;

  bool Constant(int i, double v) {
    Stack[i] = Jet();
    Stack[i].Value = v;
    return true;
  }
  bool Coordinate(int i, int axis) {
    Stack[i] = Jet();
    Stack[i].Value = axis == 0 ? At.X : (axis == 1 ? At.Y : At.Z);
    // The axis indexes G and so must be 0, 1 or 2; the second derivatives of a coordinate stay 0.
    Stack[i].G[axis] = 1.0;
    return true;
  }
  bool Binary(std::uint8_t c, int ia, int ib) {
    return BinaryJet(c, Stack[ia], Stack[ib], Stack[ia]);
  }
  bool Unary(std::uint8_t c, int i) { return UnaryJet(c, Stack[i], Stack[i]); }
};

}  // namespace

bool ExactHessian(const PostfixProgram& program, const ViewState& parameters, const Vector3D& at,
                  JetScratch& scratch, Jet& out) {
  JetArithmetic on{scratch.Stack, at};
  if (WalkPostfix(program, variable::ParametersOf(parameters), on) != WalkEnd::One) return false;
  const Jet& r = scratch.Stack[0];
  // out is written only after both loops pass, so a false return leaves it as it was.
  for (const double d : r.G) {
    if (!std::isfinite(d)) return false;
  }
  for (const double d : r.H) {
    if (!std::isfinite(d)) return false;
  }
  out = r;
  return true;
}

}  // namespace isoshade
