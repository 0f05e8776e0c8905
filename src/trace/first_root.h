// In: a polynomial in s (power basis, degree n <= kMaxRayDegree). Out: its
// first root in [0, 1], found by Descartes' rule of signs on Bernstein
// coefficients with de Casteljau subdivision, leftmost piece first.
#pragma once

#include <array>
#include <optional>

#include "trace/ray_polynomial.h"

namespace isoshade {

// A piece of [0, 1] narrower than this whose Bernstein coefficients still
// change sign twice or more is a hit at its left end: that is how a ray
// that touches the surface (a double root, every root of F = g²) or two
// roots closer than this are drawn. On a segment of length 4 it is 4e-6.
inline constexpr double kRootTolerance = 1.0 / (1 << 20);

// Working memory of FirstRoot: the degree's conversion table and the
// pieces waiting to be looked at, kept by the caller.
struct FirstRootScratch {
  int TableDegree = -1;
  // Ratio[i][j] = C(i, j) / C(n, j): the power coefficient a_j's share in
  // the Bernstein coefficient b_i.
  std::array<std::array<double, kMaxRayDegree + 1>, kMaxRayDegree + 1> Ratio;
  struct Piece {
    double From, To;
    RayCoefficients Bernstein;
  };
  // Depth-first: at most one right half waits per level of subdivision.
  std::array<Piece, 64> Waiting;
  Piece Current;
  // Whether the last search ran out of its budget of pieces (each piece
  // left was then taken as narrower than kRootTolerance).
  bool Undecided = false;
};

// The Bernstein coefficients on [0, 1] of the power coefficients a_0..a_n.
void ToBernstein(const RayCoefficients& power, int n, FirstRootScratch& scratch,
                 RayCoefficients& bernstein);

// A second opinion on a piece [from, to] of [0, 1] that the polynomial
// cannot settle: whether F, evaluated in the formula's own form (e.g. by
// interval arithmetic), is provably not zero anywhere on it. Null
// Excludes: no second opinion.
struct RootCheck {
  bool (*Excludes)(const void* context, double from, double to) = nullptr;
  const void* Context = nullptr;
  bool operator()(double from, double to) const {
    return Excludes != nullptr && Excludes(Context, from, to);
  }
};

// The first s in [0, 1] where the polynomial is zero. A piece whose
// Bernstein coefficients all keep clear of zero on one side (by more than
// the rounding can move them: 1e-12 of the sum of the power coefficients'
// magnitudes) holds no root; one whose ends lie clear on opposite sides with
// exactly one sign change between holds one simple root, refined by
// bisection on the power form to kRootTolerance / 64; any other piece is
// split at its middle, left half first, down to kRootTolerance, where it
// is a hit at its left end (a touching ray, a double root, roots closer
// than that). A polynomial zero everywhere gives 0.
//
// The expanded polynomial holds F only to the rounding of its
// coefficients: where F is smaller than that (a product of many factors
// far from their zeros), its coefficients are noise and would show roots
// that are none. So a piece whose coefficients all lie within a thousand
// times the band of doubt, and a piece about to be taken as a hit without
// a sign change, are first put to `check`: a piece it excludes holds no
// root. A search looks at a bounded number of pieces; one that runs out
// of them sets scratch.Undecided.
std::optional<double> FirstRoot(const RayCoefficients& power, int n, FirstRootScratch& scratch,
                                RootCheck check = {});

// The polynomial at s by Horner's rule.
inline double EvaluatePower(const RayCoefficients& power, int n, double s) {
  double v = power[n];
  for (int k = n - 1; k >= 0; --k) v = v * s + power[k];
  return v;
}

}  // namespace isoshade
