// In: a compiled program, the view state (parameters) and the range of each
// coordinate. Out: true only when EvaluatePostfix gives a value without a
// message at every point of that box; false when that cannot be shown.
#pragma once

#include "base/view_state.h"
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
bool ProvesNoFailure(const PostfixProgram& program, const ViewState& state, ValueRange x,
                     ValueRange y, ValueRange z) noexcept;

}  // namespace isoshade
