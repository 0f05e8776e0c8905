// In: a compiled polynomial program (RayPolynomialDegree >= 0), the
// parameters, and an arithmetic of truncated polynomials (in one variable
// for RestrictToRay, in two for RestrictToRow). Out: the program run on
// that arithmetic, its one result in stack entry 0; false when the program
// did not leave exactly one entry.
//
// The walk is WalkPostfix's; these are its steps for every polynomial
// arithmetic: numbers, parameters and functions of constants are computed
// with the evaluator's own arithmetic, x, y and z push the arithmetic's
// linear polynomials, and sums, products, quotients by constants and whole
// powers (by repeated squaring into the free entry above the stack) are the
// arithmetic's. An arithmetic provides, on stack entries by index:
//   Constant(i, v)       entry i := the constant v
//   Variable(i, axis)    entry i := the coordinate axis (0 x, 1 y, 2 z)
//   IsConstant(i)        entry i is of degree 0
//   Value(i)             its constant coefficient
//   SetValue(i, v)       its constant coefficient := v (a constant entry)
//   Negate(i)            entry i := -entry i
//   AddOrSubtract(a, b, add)   entry a := a + b or a - b
//   Multiply(a, b, into) entry into := a * b (into may be a or b)
//   Divide(a, v)         entry a := a / v for a constant v
//   Copy(from, to)       entry to := entry from
#pragma once

#include <cstdint>

#include "base/view_state.h"
#include "formula/apply_postfix_item.h"
#include "formula/code_bytes.h"
#include "formula/postfix_program.h"
#include "formula/variables.h"
#include "formula/walk_postfix.h"

namespace isoshade {

// The walk's steps over a polynomial arithmetic. The degree analysis has
// admitted the program, so no step stops it.
template <class Arithmetic>
struct PolynomialSteps {
  Arithmetic& On;

  bool Constant(int i, double v) {
    On.Constant(i, v);
    return true;
  }
  bool Coordinate(int i, int axis) {
    On.Variable(i, axis);
    return true;
  }
  bool Unary(std::uint8_t c, int a) {
    if (c == code::kSignChange) {
      On.Negate(a);
    } else if (c == code::kSqr) {
      On.Multiply(a, a, a);
    } else {
      // A function of a constant (the degree analysis admits no other).
      double v = 0.0;
      ApplyUnaryItem(c, On.Value(a), v);
      On.SetValue(a, v);
    }
    return true;
  }
  bool Binary(std::uint8_t c, int a, int b) {
    if (On.IsConstant(a) && On.IsConstant(b) && c != '*') {
      double v = 0.0;
      ApplyBinaryItem(c, On.Value(a), On.Value(b), v);
      On.SetValue(a, v);
      return true;
    }
    switch (c) {
      case '+':
      case '-':
        On.AddOrSubtract(a, b, c == '+');
        break;
      case '*':
        On.Multiply(a, b, a);
        break;
      case '/':
        On.Divide(a, On.Value(b));
        break;
      default: {  // '^' with a whole constant exponent within the degree bound
        const int k = static_cast<int>(On.Value(b));
        if (k == 0) {
          On.Constant(a, 1.0);
        } else if (k == 2) {
          On.Multiply(a, a, a);
        } else if (k > 2) {
          // Repeated squaring into the free entry above the stack.
          On.Copy(a, b);
          On.Constant(a, 1.0);
          for (int e = k; e > 0; e >>= 1) {
            if (e & 1) On.Multiply(a, b, a);
            if (e > 1) On.Multiply(b, b, b);
          }
        }
        break;
      }
    }
    return true;
  }
};

template <class Arithmetic>
bool RunOnPolynomials(const PostfixProgram& program, const ViewState& parameters, Arithmetic& on) {
  PolynomialSteps<Arithmetic> steps{on};
  return WalkPostfix(program, variable::ParametersOf(parameters), steps) == WalkEnd::One;
}

}  // namespace isoshade
