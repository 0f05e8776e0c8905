// In: a compiled polynomial program (degree bound n <= kMaxRowDegree), the
// parameters, and the pencil of rays of a row of pixels near a middle depth,
// the points P(t, x) = Base + x Across + t Along + x t Twist (x the pixel's
// place along the row, t the depth about the middle). Out: F(P) as a
// polynomial in t and x, once per row; then, per pixel, the polynomial in
// s over the pixel's own segment t in [from, to], s in [0, 1].
//
// This shares the restriction among the rays of a row: the program runs
// once on polynomials in two variables, and each pixel evaluates n + 1
// polynomials in x and shifts the result to its segment (O(n^2)), where
// RestrictToRay runs the whole program per ray. The depth is measured from
// the middle of the depths searched, not from the eye, so the shift is
// short and keeps the digits a shift from the eye loses.
#pragma once

#include <array>

#include "base/vector3d.h"
#include "base/view_state.h"
#include "formula/postfix_program.h"
#include "trace/ray_polynomial.h"

namespace isoshade {

inline constexpr int kMaxRowDegree = 8;
inline constexpr int kRowSide = kMaxRowDegree + 1;

// Coefficients of a polynomial in t and x: [k * kRowSide + j] is that of
// t^k x^j.
using RowCoefficients = std::array<double, kRowSide * kRowSide>;

// The pencil of a row's rays: P(t, x) = Base + x Across + t Along + x t Twist.
struct RowPencil {
  Vector3D Base, Across, Along, Twist;
};

// Working memory of RestrictToRow, kept by the caller (about 170 kB).
struct RowPolynomialScratch {
  std::array<RowCoefficients, kPostfixCapacity> Stack;
  std::array<int, kPostfixCapacity> DegreeT;
  std::array<int, kPostfixCapacity> DegreeX;
};

// F(P(t, x)) into `out`, coefficients beyond the degrees zero. `degree` is
// RayPolynomialDegree's bound, 0 < degree <= kMaxRowDegree. Sums, products
// and powers are those of polynomials; constants are computed with the
// evaluator's own arithmetic.
void RestrictToRow(const PostfixProgram& program, const ViewState& parameters, int degree,
                   const RowPencil& pencil, RowPolynomialScratch& scratch, RowCoefficients& out);

// The polynomial in s of F(P(from + s (to - from), x)) into `out`
// (coefficients above `degree` zero).
void RowToSegment(const RowCoefficients& row, int degree, double x, double from, double to,
                  RayCoefficients& out);

}  // namespace isoshade
