// The exact gradient by forward differentiation: a table of formulas with
// their calculus gradients, the places where a derivative is infinite or
// undefined (sqrt and abs at 0, arcsin at 1), a failing point, and the
// gallery's sextic against central differences at scattered points.
#include "trace/exact_gradient.h"

#include <gtest/gtest.h>

#include <cmath>

#include "formula/compile_postfix.h"
#include "formula/evaluate_postfix.h"

namespace isoshade {
namespace {

struct GradientCase {
  const char* Formula;
  Vector3D At;
  Vector3D Gradient;
};

TEST(ExactGradient, MatchesTheCalculus) {
  const double e = std::exp(1.0);
  const GradientCase cases[] = {
      {"x^2+y^2+z^2-1", {0.3, 0.4, 0.5}, {0.6, 0.8, 1.0}},
      {"x*y*z", {2, 3, 5}, {15, 10, 6}},
      {"sin(x)*cos(y)+exp(z)", {0, 0, 1}, {1, 0, e}},
      {"x/y-k", {1, 2, 0}, {0.5, -0.25, 0}},
      {"sqrt(x^2+y^2)", {3, 4, 0}, {0.6, 0.8, 0}},
      {"x^3-2*sqr(y)", {2, 1, 0}, {12, -4, 0}},
      {"x^(0-2)", {2, 0, 0}, {-0.25, 0, 0}},
      {"x^(1/3)", {8, 0, 0}, {1.0 / 12.0, 0, 0}},
      {"ln(x)+arctan(y)", {2, 1, 0}, {0.5, 0.5, 0}},
      {"tan(x)", {0, 0, 0}, {1, 0, 0}},
      {"-z+abs(y)", {0, -3, 0}, {0, -1, -1}},
      {"arccos(x)", {0, 0, 0}, {-1, 0, 0}},
      // Where the derivative is infinite or undefined, that item adds 0.
      {"sqrt(x^2+y^2+z^2)", {0, 0, 0}, {0, 0, 0}},
      {"abs(x)+y", {0, 0, 0}, {0, 1, 0}},
      {"arcsin(x)+z", {1, 0, 0}, {0, 0, 1}},
      // A failing point has no gradient.
      {"1/x+y", {0, 1, 0}, {0, 0, 0}},
      {"ln(x)", {-1, 0, 0}, {0, 0, 0}},
  };
  ViewState parameters;
  parameters.ParamK = 0.25;
  GradientScratch scratch;
  for (const GradientCase& c : cases) {
    PostfixProgram program;
    ASSERT_EQ(CompilePostfix(c.Formula, program), "") << c.Formula;
    const Vector3D g = ExactGradient(program, parameters, c.At, scratch);
    EXPECT_NEAR(g.X, c.Gradient.X, 1e-12) << c.Formula;
    EXPECT_NEAR(g.Y, c.Gradient.Y, 1e-12) << c.Formula;
    EXPECT_NEAR(g.Z, c.Gradient.Z, 1e-12) << c.Formula;
  }
}

TEST(ExactGradient, TheSexticAgainstCentralDifferences) {
  PostfixProgram program;
  ASSERT_EQ(CompilePostfix("4*(2.618034*x^2-y^2)*(2.618034*y^2-z^2)*(2.618034*z^2-x^2)-4.236068*"
                           "sqr(x^2+y^2+z^2-1)",
                           program),
            "");
  ViewState at;
  GradientScratch scratch;
  const double h = 1e-6;
  for (int i = 0; i < 20; ++i) {
    const Vector3D p{std::sin(i * 1.3), std::cos(i * 0.7), std::sin(i * 2.1 + 0.4)};
    const Vector3D g = ExactGradient(program, at, p, scratch);
    const double gradient[3] = {g.X, g.Y, g.Z};
    for (int axis = 0; axis < 3; ++axis) {
      auto value = [&](double shift) {
        const Vector3D q{p.X + (axis == 0 ? shift : 0.0), p.Y + (axis == 1 ? shift : 0.0),
                         p.Z + (axis == 2 ? shift : 0.0)};
        return EvaluatePostfix(program, FormulaParameters(), q).Value;
      };
      const double difference = (value(h) - value(-h)) / (2 * h);
      EXPECT_NEAR(gradient[axis], difference, 1e-5 * (1.0 + std::fabs(difference)));
    }
  }
}

}  // namespace
}  // namespace isoshade
