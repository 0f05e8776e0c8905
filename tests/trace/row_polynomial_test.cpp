// A row's polynomial, taken to one pixel's segment, against the ray's own
// restriction: on a table of polynomial formulas (powers, sqr, parameters,
// division by a constant, the sign change, a constant) and a pencil of rays
// like a picture's (a far eye, depths about the middle), the coefficients
// in s agree within rounding, at both ends of the row and inside it.
#include "trace/row_polynomial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "formula/compile_postfix.h"
#include "trace/ray_polynomial.h"

namespace isoshade {
namespace {

Vector3D Plus(const Vector3D& a, double f, const Vector3D& b) {
  return Vector3D{a.X + f * b.X, a.Y + f * b.Y, a.Z + f * b.Z};
}

TEST(RowPolynomial, EachPixelsSegmentMatchesItsOwnRestriction) {
  const char* kFormulas[] = {
      "x^2+y^2+z^2-1",
      "-5*(x^2*y+x^2*z+y^2*x+y^2*z+z^2*x+z^2*y)+2*(x*y+x*z+y*z)",
      "4*(2.618034*x^2-y^2)*(2.618034*y^2-z^2)*(2.618034*z^2-x^2)-4.236068*sqr(x^2+y^2+z^2-1)",
      "sqr(x^2+y^2+z^2+k^2-0.25)-4*k^2*(x^2+y^2)",
      "(x-0.3)^5/3-y^3+z^8-0.5",
      "-(x*y*z)+sin(0.5)",
      "2.5",
  };
  ViewState parameters;
  parameters.ParamK = 0.7;
  // A far eye looking at a row of the picture plane, depths about w = 0.97.
  const Vector3D eye{9.0, -11.0, 6.5};
  const Vector3D middle{0.1, -0.2, 0.15};
  const Vector3D across{0.21, 0.17, -0.05};  // half the row in the plane
  const double w = 0.97;
  const Vector3D along{middle.X - eye.X, middle.Y - eye.Y, middle.Z - eye.Z};
  const RowPencil pencil{Plus(eye, w, along), Vector3D{w * across.X, w * across.Y, w * across.Z},
                         along, across};
  auto row = std::make_unique<RowPolynomialScratch>();
  auto ray = std::make_unique<RayPolynomialScratch>();
  RowCoefficients coefficients;
  for (const char* formula : kFormulas) {
    PostfixProgram program;
    ASSERT_EQ(CompilePostfix(formula, program), "") << formula;
    const int degree = RayPolynomialDegree(program, parameters);
    ASSERT_GE(degree, 0) << formula;
    ASSERT_LE(degree, kMaxRowDegree) << formula;
    RestrictToRow(program, parameters, degree, pencil, *row, coefficients);
    for (const double x : {-1.0, -0.4, 0.0, 0.55, 1.0}) {
      for (const auto& [from, to] : {std::pair{-0.08, 0.06}, std::pair{-0.01, 0.012}}) {
        RayCoefficients shared, own;
        RowToSegment(coefficients, degree, x, from, to, shared);
        const Vector3D direction = Plus(along, x, across);
        const Vector3D start = Plus(Plus(pencil.Base, x, pencil.Across), from, direction);
        const Vector3D span{(to - from) * direction.X, (to - from) * direction.Y,
                            (to - from) * direction.Z};
        RestrictToRay(program, parameters, degree, start, span, *ray, own);
        double scale = 0.0;
        for (int k = 0; k <= degree; ++k) scale += std::fabs(own[k]);
        for (int k = 0; k <= kMaxRayDegree; ++k) {
          EXPECT_NEAR(shared[k], own[k], 1e-11 * scale + 1e-300)
              << formula << " x " << x << " from " << from << " s^" << k;
        }
      }
    }
  }
}

}  // namespace
}  // namespace isoshade
