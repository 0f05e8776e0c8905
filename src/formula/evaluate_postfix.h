// In: the view state (sample point X, Y, Z and parameters K, N, R, S, T) and a
// compiled program. Out: the value of the formula there, or a message (empty
// when the value is valid) saying why it cannot be computed.
#pragma once

#include <string_view>

#include "base/view_state.h"
#include "formula/postfix_program.h"

namespace isoshade {

struct Evaluation {
  double Value;
  std::string_view Message;
};

Evaluation EvaluatePostfix(const ViewState& state, const PostfixProgram& program) noexcept;

}  // namespace isoshade
