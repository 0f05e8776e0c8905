// The values of the formula's parameters K, N, R, S and T: what the
// evaluators need of the view state besides the point.
#pragma once

namespace isoshade {

struct FormulaParameters {
  double K = 0.0;
  double N = 0.0;
  double R = 0.0;
  double S = 0.0;
  double T = 0.0;
};

}  // namespace isoshade
