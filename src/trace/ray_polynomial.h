// In: a compiled program, the parameters (view state) and a segment of a
// ray, P(s) = Start + s * Span for s in [0, 1]. Out: whether F is a
// polynomial in x, y, z and its degree bound, and F(P(s)) as the
// coefficients of a polynomial in s.
#pragma once

#include <array>
#include <limits>

#include "base/vector3d.h"
#include "base/view_state.h"
#include "formula/postfix_program.h"

namespace isoshade {

// The largest degree restricted exactly. The gallery's polynomials reach 6
// (Barth's sextic); a formula of higher degree, or one with anything but
// + - * (/ by a constant), ^ with a whole constant exponent, sqr, the sign
// change, numbers, pi and parameters (and functions of constants), goes to
// the interval path instead.
inline constexpr int kMaxRayDegree = 32;

// Coefficients of a polynomial in s, lowest power first.
using RayCoefficients = std::array<double, kMaxRayDegree + 1>;

// The degree bound of F, or -1 when F is no polynomial this path takes:
// another function of x, y or z, a power with a varying, negative or
// non-whole exponent, a division by something that varies, a constant part
// that fails (1/0, ln(-1)), a bound above kMaxRayDegree, or a program that
// is not one expression. A constant F has degree 0.
int RayPolynomialDegree(const PostfixProgram& program, const ViewState& parameters);

// Working memory of RestrictToRay: one polynomial per stack entry, kept by
// the caller so that a ray allocates nothing.
struct RayPolynomialScratch {
  std::array<RayCoefficients, kPostfixCapacity> Stack;
  std::array<int, kPostfixCapacity> Degree;
};

// F(Start + s * Span) as a polynomial of degree `degree` (the bound of
// RayPolynomialDegree, which must be >= 0) into `out`, coefficients above
// the bound zero. Sums, products and powers are those of polynomials,
// constants are computed with the evaluator's own arithmetic.
void RestrictToRay(const PostfixProgram& program, const ViewState& parameters, int degree,
                   const Vector3D& start, const Vector3D& span, RayPolynomialScratch& scratch,
                   RayCoefficients& out);

// Whether the polynomial's coefficients, and the sum of their magnitudes
// (FirstRoot's scale), are finite. A restriction far from the segment's
// scale (an eye 1e-300 from the origin measures depths in units of 1e-300)
// can overflow to infinity or NaN; such a polynomial tells nothing about
// F, and FirstRoot on it would split every piece down to its tolerance.
inline bool UsableCoefficients(const RayCoefficients& c, int degree) {
  double sum = 0.0;
  for (int k = 0; k <= degree; ++k) sum += c[k] < 0.0 ? -c[k] : c[k];
  return sum <= std::numeric_limits<double>::max();
}

}  // namespace isoshade
