// In: a compiled program, the parameters (view state) and a scene point.
// Out: F there with its gradient and its Hessian, by forward
// differentiation to second order (a value, three first and six second
// partial derivatives carried together through every item).
#pragma once

#include "base/vector3d.h"
#include "base/view_state.h"
#include "formula/postfix_program.h"

namespace isoshade {

// A value with its derivatives: G the gradient, H the symmetric Hessian as
// xx, xy, xz, yy, yz, zz.
struct Jet {
  double Value = 0.0;
  double G[3] = {0.0, 0.0, 0.0};
  double H[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
};

// Working memory of ExactHessian, kept by the caller.
struct JetScratch {
  Jet Stack[kPostfixCapacity];
};

// The value is the evaluator's; each item's derivatives are the calculus
// ones, composed by the chain rule. Where a derivative is infinite or not
// defined (sqrt at 0, abs at 0, arcsin and arccos at ±1) the item
// contributes 0, as in ExactGradient. False where the program fails at the
// point or a derivative is not finite.
bool ExactHessian(const PostfixProgram& program, const ViewState& parameters, const Vector3D& at,
                  JetScratch& scratch, Jet& out);

}  // namespace isoshade
