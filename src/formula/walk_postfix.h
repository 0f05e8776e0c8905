// In: a compiled program, the formula's parameters and an arithmetic. Out:
// the program run on that arithmetic: WalkEnd::One with the result in the
// arithmetic's stack entry 0, Malformed when the program is not one
// complete expression (an operator short of operands, none or several
// values at the end, a code no compiled program holds, no end marker), or
// Stopped when a step of the arithmetic ended the run.
//
// The one walk of a postfix program. It keeps the stack count and the
// operand checks; an arithmetic keeps its stack entries and supplies the
// step for one item, on entries by index:
//   bool Constant(int i, double v)          entry i := a number or a parameter
//   bool Coordinate(int i, int axis)        entry i := x, y or z (axis 0, 1, 2)
//   bool Binary(std::uint8_t code, int a, int b)   entry a := a op b (b = a + 1;
//                                           entries from b up are free after it)
//   bool Unary(std::uint8_t code, int i)    entry i := f(entry i)
// and optionally, where it must know which parameter an entry holds,
//   bool Parameter(int i, std::uint8_t letter, double v)
// Each returns false to stop the run (the arithmetic keeps why). The codes
// reach an arithmetic one case label each, so a step inlined into the walk
// sees its code as a constant and its own switch folds away: the point
// evaluator runs as fast as a stack machine of its own.
//
// The arithmetics over this walk: the point evaluator (EvaluatePostfix), the
// row evaluator's preparation (PrepareRowProgram), the operand count
// (IsWholeExpression), the intervals over a box (ProvesNoFailure), and in
// trace the intervals along a ray with their derivative (BoundPiece), the
// dual numbers (ExactGradient), the degree (RayPolynomialDegree) and the
// polynomials (RunOnPolynomials). The two interval arithmetics widen their
// bounds differently on purpose: the box proof decides which lattice
// points are sampled by rows and which blocks of a streamed export are
// skipped, and is widened by 1e-12 of a bound, far beyond any rounding; the
// ray's intervals decide where the exact view finds a root, so they are
// widened by 4.5e-15 (some twenty units in the last place), tight enough
// not to split pieces for nothing. Unifying them would change pictures.
#pragma once

#include <cstdint>

#include "formula/code_bytes.h"
#include "formula/formula_parameters.h"
#include "formula/postfix_program.h"
#include "formula/variables.h"

namespace isoshade {

enum class WalkEnd { One, Malformed, Stopped };

template <class Arithmetic>
WalkEnd WalkPostfix(const PostfixProgram& program, const FormulaParameters& parameters,
                    Arithmetic& on) {
  int size = 0;
  // Inlined into every case label, so each sees its code as a constant.
  const auto binary = [&](std::uint8_t c) __attribute__((always_inline)) {
    if (size < 2) return WalkEnd::Malformed;
    --size;
    return on.Binary(c, size - 1, size) ? WalkEnd::One : WalkEnd::Stopped;
  };
  const auto unary = [&](std::uint8_t c) __attribute__((always_inline)) {
    if (size < 1) return WalkEnd::Malformed;
    return on.Unary(c, size - 1) ? WalkEnd::One : WalkEnd::Stopped;
  };
  for (const PostfixItem& item : program) {
    const std::uint8_t c = item.Code;
    WalkEnd step;
    switch (c) {
      case code::kNumber:
        if (!on.Constant(size++, item.Value)) return WalkEnd::Stopped;
        continue;
      case variable::kX:
        if (!on.Coordinate(size++, 0)) return WalkEnd::Stopped;
        continue;
      case variable::kY:
        if (!on.Coordinate(size++, 1)) return WalkEnd::Stopped;
        continue;
      case variable::kZ:
        if (!on.Coordinate(size++, 2)) return WalkEnd::Stopped;
        continue;
      // One label per code, each with its code as a constant (see above).
      case '+':
        step = binary('+');
        break;
      case '-':
        step = binary('-');
        break;
      case '*':
        step = binary('*');
        break;
      case '/':
        step = binary('/');
        break;
      case '^':
        step = binary('^');
        break;
      case code::kSignChange:
        step = unary(code::kSignChange);
        break;
      case code::kSin:
        step = unary(code::kSin);
        break;
      case code::kCos:
        step = unary(code::kCos);
        break;
      case code::kExp:
        step = unary(code::kExp);
        break;
      case code::kLn:
        step = unary(code::kLn);
        break;
      case code::kArctan:
        step = unary(code::kArctan);
        break;
      case code::kTan:
        step = unary(code::kTan);
        break;
      case code::kSqr:
        step = unary(code::kSqr);
        break;
      case code::kSqrt:
        step = unary(code::kSqrt);
        break;
      case code::kAbs:
        step = unary(code::kAbs);
        break;
      case code::kArcsin:
        step = unary(code::kArcsin);
        break;
      case code::kArccos:
        step = unary(code::kArccos);
        break;
      case code::kFactorial:
        step = unary(code::kFactorial);
        break;
      case code::kEnd:
        // Exactly one value is the result; none or several mean the formula
        // was not one complete expression ('()', '2x').
        return size == 1 ? WalkEnd::One : WalkEnd::Malformed;
      default: {
        // A parameter, or a code no compiled program holds.
        if (!variable::IsParameter(c)) return WalkEnd::Malformed;
        const double v = variable::ParameterValue(parameters, c);
        bool going;
        if constexpr (requires { on.Parameter(size, c, v); }) {
          going = on.Parameter(size++, c, v);
        } else {
          going = on.Constant(size++, v);
        }
        if (!going) return WalkEnd::Stopped;
        continue;
      }
    }
    if (step != WalkEnd::One) return step;
  }
  // Every entry was an item: no end marker, which no compiled program lacks.
  return WalkEnd::Malformed;
}

}  // namespace isoshade
