// In: a compiled program, the formula's parameters and the range of each
// coordinate. Out: true only when EvaluatePostfix gives a value without a
// message at every point of that box; false when that cannot be shown.
#pragma once

#include "formula/formula_parameters.h"
#include "formula/postfix_program.h"

namespace isoshade {

struct ValueRange {
  double Low = 0.0;
  double High = 0.0;
};

// Runs the program once over ranges instead of numbers, each range widened
// so that it also holds every rounded value the evaluator can produce in
// it. It proves that no division comes near zero, no logarithm, square root,
// arcsin or arccos gets an argument out of its domain, no power meets a
// forbidden base and no value comes near the range of a double. Anything it
// cannot bound (a tangent, a power with a varying exponent, ...) makes it
// answer false, which is always safe.
bool ProvesNoFailure(const PostfixProgram& program, const FormulaParameters& parameters,
                     ValueRange x, ValueRange y, ValueRange z) noexcept;

// The same proof, and with it a range that holds every value EvaluatePostfix
// gives at a point of the box: true with `value` set when the program cannot
// fail there, false (value untouched) when that cannot be shown. A range
// with Low > 0 or High < 0 proves that F keeps one sign over the box.
bool BoundsOverBox(const PostfixProgram& program, const FormulaParameters& parameters, ValueRange x,
                   ValueRange y, ValueRange z, ValueRange& value) noexcept;

}  // namespace isoshade
