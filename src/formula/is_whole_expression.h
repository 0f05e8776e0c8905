// In: a compiled program. Out: whether it is one complete expression,
// counted as the evaluator counts its stack ('x+' or '2x' compile but lack
// or leave operands): true exactly when EvaluatePostfix does not answer
// "bad expression" for the program's shape, whatever the point.
#pragma once

#include "formula/postfix_program.h"

namespace isoshade {

bool IsWholeExpression(const PostfixProgram& program) noexcept;

}  // namespace isoshade
