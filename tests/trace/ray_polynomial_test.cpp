// The polynomial restriction: which formulas are polynomials and of what
// degree bound, and the restriction to a ray segment against the
// evaluator at points of the segment, for the gallery's polynomials and
// formulas with parameters, constant divisors and functions of constants.
#include "trace/ray_polynomial.h"

#include <gtest/gtest.h>

#include <cmath>

#include "formula/compile_postfix.h"
#include "formula/evaluate_postfix.h"
#include "formula/variables.h"
#include "trace/first_root.h"

namespace isoshade {
namespace {

struct DegreeCase {
  const char* Formula;
  int Degree;
};

const DegreeCase kDegrees[] = {
    {"x^2+y^2+z^2-1", 2},
    {"sqr(x^2+y^2+z^2-1)", 4},
    {"4*(2.618034*x^2-y^2)*(2.618034*y^2-z^2)*(2.618034*z^2-x^2)-4.236068*sqr(x^2+y^2+z^2-1)", 6},
    {"-5*(x^2*y+x^2*z+y^2*x+y^2*z+z^2*x+z^2*y)+2*(x*y+x*z+y*z)", 3},
    {"x^2/2.25+y^2+z^2/0.36-1", 2},
    {"x^2+y^2-k*pi", 2},
    {"sqrt(2)*x-sin(1)", 1},  // functions of constants are constants
    {"-x^3", 3},
    {"x^0+2", 0},
    {"5", 0},
    {"(x+y)^32", 32},
    {"(x+y)^33", -1},  // beyond the largest degree: the interval path
    {"sqr(sqr(sqr(sqr(sqr(x*y)))))", -1},
    {"x^(1/2)", -1},
    {"x^(0-2)", -1},
    {"x^y", -1},
    {"1/x", -1},
    {"x/0", -1},  // a constant part that fails
    {"sin(x)", -1},
    {"abs(x)-1", -1},
    {"ln(0-1)+x", -1},
};

TEST(RayPolynomialDegree, TellsPolynomialsAndTheirDegreeBound) {
  ViewState parameters;
  parameters.ParamK = 0.5;
  for (const DegreeCase& c : kDegrees) {
    PostfixProgram program;
    ASSERT_EQ(CompilePostfix(c.Formula, program), "") << c.Formula;
    EXPECT_EQ(RayPolynomialDegree(program, parameters), c.Degree) << c.Formula;
  }
}

TEST(RestrictToRay, AgreesWithTheEvaluatorAlongTheSegment) {
  ViewState parameters;
  parameters.ParamK = 0.7;
  const Vector3D start{1.4, -0.9, 1.2};
  const Vector3D span{-2.5, 1.7, -1.9};
  RayPolynomialScratch scratch;
  for (const DegreeCase& c : kDegrees) {
    if (c.Degree < 0) continue;
    PostfixProgram program;
    ASSERT_EQ(CompilePostfix(c.Formula, program), "");
    const int degree = RayPolynomialDegree(program, parameters);
    RayCoefficients coefficients;
    RestrictToRay(program, parameters, degree, start, span, scratch, coefficients);
    for (int i = 0; i <= 16; ++i) {
      const double s = i / 16.0;
      const Vector3D at{start.X + s * span.X, start.Y + s * span.Y, start.Z + s * span.Z};
      const Evaluation e = EvaluatePostfix(program, variable::ParametersOf(parameters), at);
      ASSERT_EQ(e.Message, "");
      const double p = EvaluatePower(coefficients, degree, s);
      EXPECT_NEAR(p, e.Value, 1e-10 * (1.0 + std::fabs(e.Value))) << c.Formula << " at s=" << s;
    }
  }
}

}  // namespace
}  // namespace isoshade
