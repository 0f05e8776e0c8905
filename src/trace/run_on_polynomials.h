// In: a compiled polynomial program (RayPolynomialDegree >= 0), the
// parameters, and an arithmetic of truncated polynomials (in one variable
// for RestrictToRay, in two for RestrictToRow). Out: the program run on
// that arithmetic, its one result in stack entry 0; false when the program
// did not leave exactly one entry.
//
// The walk is the same for every arithmetic: numbers, parameters and
// functions of constants are computed with the evaluator's own
// arithmetic, x, y and z push the arithmetic's linear polynomials, and
// sums, products, quotients by constants and whole powers (by repeated
// squaring into the free entry above the stack) are the arithmetic's.
// An arithmetic provides, on stack entries by index:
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

namespace isoshade {

template <class Arithmetic>
bool RunOnPolynomials(const PostfixProgram& program, const ViewState& parameters, Arithmetic& on) {
  int size = 0;
  for (const PostfixItem& item : program) {
    const std::uint8_t c = item.Code;
    if (c == code::kEnd) break;
    switch (c) {
      case code::kNumber:
        on.Constant(size++, item.Value);
        continue;
      case variable::kX:
        on.Variable(size++, 0);
        continue;
      case variable::kY:
        on.Variable(size++, 1);
        continue;
      case variable::kZ:
        on.Variable(size++, 2);
        continue;
      default:
        break;
    }
    if (variable::IsParameter(c)) {
      on.Constant(size++, variable::ParameterValue(parameters, c));
      continue;
    }
    if (c == code::kSignChange || code::IsFunction(c)) {
      const int a = size - 1;
      if (c == code::kSignChange) {
        on.Negate(a);
      } else if (c == code::kSqr) {
        on.Multiply(a, a, a);
      } else {
        // A function of a constant (the degree analysis admits no other).
        double v = 0.0;
        ApplyUnaryItem(c, on.Value(a), v);
        on.SetValue(a, v);
      }
      continue;
    }
    // A binary operator.
    --size;
    const int a = size - 1;
    const int b = size;
    if (on.IsConstant(a) && on.IsConstant(b) && c != '*') {
      double v = 0.0;
      ApplyBinaryItem(c, on.Value(a), on.Value(b), v);
      on.SetValue(a, v);
      continue;
    }
    switch (c) {
      case '+':
      case '-':
        on.AddOrSubtract(a, b, c == '+');
        break;
      case '*':
        on.Multiply(a, b, a);
        break;
      case '/':
        on.Divide(a, on.Value(b));
        break;
      default: {  // '^' with a whole constant exponent within the degree bound
        const int k = static_cast<int>(on.Value(b));
        if (k == 0) {
          on.Constant(a, 1.0);
        } else if (k == 2) {
          on.Multiply(a, a, a);
        } else if (k > 2) {
          // Repeated squaring into the free entry above the stack.
          on.Copy(a, b);
          on.Constant(a, 1.0);
          for (int e = k; e > 0; e >>= 1) {
            if (e & 1) on.Multiply(a, b, a);
            if (e > 1) on.Multiply(b, b, b);
          }
        }
        break;
      }
    }
  }
  return size == 1;
}

}  // namespace isoshade
