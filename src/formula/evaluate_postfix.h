// In: a compiled program, the formula's parameters (K, N, R, S, T) and the
// point (x, y, z). Out: the value of the formula there, or a message (empty
// when the value is valid) saying why it cannot be computed.
#pragma once

#include <string_view>

#include "base/vector3d.h"
#include "formula/formula_parameters.h"
#include "formula/postfix_program.h"

namespace isoshade {

struct Evaluation {
  double Value;
  std::string_view Message;
};

Evaluation EvaluatePostfix(const PostfixProgram& program, const FormulaParameters& parameters,
                           const Vector3D& point) noexcept;

}  // namespace isoshade
