// In: what the surface is coloured by (ColorOptions::By and Axis), the
// surface's program F, the colour formula's program C, the parameters and
// a scene point on the surface. Out: the colour function's value there, or
// false where it has none (C fails there, or the gradient of F vanishes).
#pragma once

#include <string_view>

#include "base/color_options.h"
#include "base/vector3d.h"
#include "base/view_state.h"
#include "formula/postfix_program.h"
#include "trace/exact_hessian.h"

namespace isoshade {

struct ColorSource {
  ColorBy By = ColorBy::Surface;
  int Axis = 2;
  const PostfixProgram* Surface = nullptr;  // F
  const PostfixProgram* Color = nullptr;    // C, with ColorBy::Formula
  const ViewState* Parameters = nullptr;
};

// Height: the coordinate along Axis. Gradient: |grad F|. The curvatures
// from F's exact gradient g and Hessian H (Goldman 2005): Gaussian
// K = g^T adj(H) g / |g|^4, mean (g^T H g - |g|^2 tr H) / (2 |g|^3), whose
// sign depends on the side g points to (a sphere x^2+y^2+z^2-r^2 has
// -1/r). Formula: C evaluated there; its message goes to `failure`.
// With `gradient`, F's gradient is put there (and *withGradient set) when
// it was found on the way (|grad F| and the curvatures).
bool ColorValueAt(const ColorSource& source, const Vector3D& at, JetScratch& scratch, double& value,
                  std::string_view* failure = nullptr, Vector3D* gradient = nullptr,
                  bool* withGradient = nullptr);

// The curvatures of a gradient and Hessian as above; false when |g| = 0.
bool GaussCurvature(const Jet& f, double& curvature);
bool MeanCurvature(const Jet& f, double& curvature);

}  // namespace isoshade
