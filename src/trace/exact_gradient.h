// In: a compiled program, the parameters (view state) and a scene point.
// Out: the gradient of F there by forward differentiation of the program
// (a value and its three partial derivatives carried together).
#pragma once

#include "base/vector3d.h"
#include "base/view_state.h"
#include "formula/postfix_program.h"

namespace isoshade {

// Working memory of ExactGradient, kept by the caller.
struct GradientScratch {
  struct Dual {
    double Value, Dx, Dy, Dz;
  };
  Dual Stack[kPostfixCapacity];
};

// The values are those of the evaluator's own arithmetic; each item's
// derivative is the calculus one. Where a derivative is infinite or not
// defined (sqrt at 0, abs at 0, arcsin and arccos at ±1) the item
// contributes 0, so that the gradient stays finite. A point where the
// program fails, or a non-finite gradient, gives the zero vector: the
// caller treats it as a point without a normal.
Vector3D ExactGradient(const PostfixProgram& program, const ViewState& parameters,
                       const Vector3D& at, GradientScratch& scratch);

}  // namespace isoshade
