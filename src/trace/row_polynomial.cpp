/*
 * Expands F once over a whole row of rays and then cuts single segments out of the result.
 * RestrictToRow runs the program through RowArithmetic on polynomials in two variables, t along a
 * ray and x across the row, and leaves a table with the coefficient of t^k x^j at k * kRowSide +
 * j. RowToSegment takes that table with the same degree, fixes x, and rewrites the stretch
 * from..to of t as a polynomial in s over [0, 1]. So the program is run once per row, and each
 * segment costs only short loops over the table.
 */
#include "trace/row_polynomial.h"

#include <algorithm>

#include "trace/run_on_polynomials.h"

namespace isoshade {

namespace {

// One stack entry: its coefficients and its degrees in t and in x.
struct Entry {
  RowCoefficients* Coefficients;
  int* DegreeT;
  int* DegreeX;
};

// a * b into out (which may be a or b); the degrees stay within the bound
// (the degree analysis keeps every product there), so nothing is cut.
void Multiply(const RowCoefficients& a, int ta, int xa, const RowCoefficients& b, int tb, int xb,
              RowCoefficients& out) {
  // Only the rectangle up to degrees t and x is cleared, summed and copied back, so slots of out
  // beyond it keep their old contents.
  double product[kRowSide * kRowSide];
  const int t = ta + tb;
  const int x = xa + xb;
  for (int k = 0; k <= t; ++k) {
    for (int j = 0; j <= x; ++j) product[k * kRowSide + j] = 0.0;
  }
  for (int k1 = 0; k1 <= ta; ++k1) {
    for (int j1 = 0; j1 <= xa; ++j1) {
      const double factor = a[k1 * kRowSide + j1];
      // A zero coefficient adds nothing, so its whole inner double loop is skipped. This happens,
      // for example, where a component of Twist is 0.
      if (factor == 0.0) continue;
      for (int k2 = 0; k2 <= tb; ++k2) {
        // Adding the offset j1 here lets the innermost loop run over plain neighbours: row[j2] is
        // the coefficient of t^(k1+k2) x^(j1+j2).
        double* row = product + (k1 + k2) * kRowSide + j1;
        const double* from = b.data() + k2 * kRowSide;
        for (int j2 = 0; j2 <= xb; ++j2) row[j2] += factor * from[j2];
      }
    }
  }
  for (int k = 0; k <= t; ++k) {
    for (int j = 0; j <= x; ++j) out[k * kRowSide + j] = product[k * kRowSide + j];
  }
}

// RowToSegment with the degree N known at compile time, so that its short
// loops unroll (the operations and their order are those of any degree).
template <int N>
void ToSegment(const RowCoefficients& row, double x, double from, double to, RayCoefficients& out) {
  constexpr int n = N;
  // The polynomial in t at this x.
  double a[kRowSide];
  for (int k = 0; k <= n; ++k) {
    const double* c = row.data() + k * kRowSide;
    // Horner's rule in x: coefficients 1, 2, 3 at x = 2 go 3, 8, 17. Every row is read up to
    // column n, so the table must hold zeros where F has no term.
    double v = c[n];
    for (int j = n - 1; j >= 0; --j) v = v * x + c[j];
    a[k] = v;
  }
  // Taylor shift to t = from + u, then u = s (to - from).
  for (int i = 0; i < n; ++i) {
    // k must run downwards, because each step uses the a[k + 1] just updated. With 1 + 2t + 3t^2
    // and from = 2, the first pass gives 17, 8, 3 and the second 17, 14, 3, which is 17 + 14u +
    // 3u^2.
    for (int k = n - 1; k >= i; --k) a[k] += from * a[k + 1];
  }
  const double length = to - from;
  double scale = 1.0;
  for (int k = 0; k <= kMaxRayDegree; ++k) {
    if (k <= n) {
      // scale is length to the power k. Continuing the example with to = 2.5, the length 0.5 gives
      // 17, 7, 0.75, whose sum 24.75 is the value at t = 2.5.
      out[k] = a[k] * scale;
      scale *= length;
    } else {
      out[k] = 0.0;
    }
  }
}

}  // namespace

namespace {

// Polynomials in t and x, one per stack entry, for RunOnPolynomials; the
// variables are P(t, x) = Base + x Across + t Along + x t Twist.
struct RowArithmetic {
  // As with the table, an entry's coefficients count only up to its two degrees; what lies beyond
  // is left from earlier use.
  RowPolynomialScratch& Scratch;
  const RowPencil& Pencil;

  RowCoefficients& At(int i) { return Scratch.Stack[i]; }
  void Constant(int i, double v) {
    At(i)[0] = v;
    Scratch.DegreeT[i] = 0;
    Scratch.DegreeX[i] = 0;
  }
  void Variable(int i, int axis) {
    const auto pick = [axis](const Vector3D& v) {
      return axis == 0 ? v.X : (axis == 1 ? v.Y : v.Z);
    };
    RowCoefficients& e = At(i);
    // The four vectors are the coefficients of 1, x, t and x t, in that order. Both degrees are
    // set to 1 even if some components are 0, so they are bounds.
    e[0] = pick(Pencil.Base);
    e[1] = pick(Pencil.Across);
    e[kRowSide] = pick(Pencil.Along);
    e[kRowSide + 1] = pick(Pencil.Twist);
    Scratch.DegreeT[i] = 1;
    Scratch.DegreeX[i] = 1;
  }
  bool IsConstant(int i) { return Scratch.DegreeT[i] == 0 && Scratch.DegreeX[i] == 0; }
  double Value(int i) { return At(i)[0]; }
  void SetValue(int i, double v) { At(i)[0] = v; }
  void Negate(int i) {
    RowCoefficients& a = At(i);
    for (int k = 0; k <= Scratch.DegreeT[i]; ++k) {
      for (int j = 0; j <= Scratch.DegreeX[i]; ++j) a[k * kRowSide + j] = -a[k * kRowSide + j];
    }
  }
  void AddOrSubtract(int ia, int ib, bool add) {
    RowCoefficients& a = At(ia);
    const RowCoefficients& b = At(ib);
    const int ta = Scratch.DegreeT[ia], xa = Scratch.DegreeX[ia];
    const int tb = Scratch.DegreeT[ib], xb = Scratch.DegreeX[ib];
    const int t = std::max(ta, tb), x = std::max(xa, xb);
    for (int k = 0; k <= t; ++k) {
      for (int j = 0; j <= x; ++j) {
        // Slots outside a's old rectangle are cleared before b is added. When a is a constant and
        // b a variable, these are the ones for x, t and x t.
        if (k > ta || j > xa) a[k * kRowSide + j] = 0.0;
      }
    }
    for (int k = 0; k <= tb; ++k) {
      for (int j = 0; j <= xb; ++j) {
        double& into = a[k * kRowSide + j];
        into = add ? into + b[k * kRowSide + j] : into - b[k * kRowSide + j];
      }
    }
    Scratch.DegreeT[ia] = t;
    Scratch.DegreeX[ia] = x;
  }
  void Multiply(int a, int b, int into) {
    const int ta = Scratch.DegreeT[a], xa = Scratch.DegreeX[a];
    const int tb = Scratch.DegreeT[b], xb = Scratch.DegreeX[b];
    // The qualified name is needed because this member hides the free function of the same name.
    isoshade::Multiply(At(a), ta, xa, At(b), tb, xb, At(into));
    Scratch.DegreeT[into] = ta + tb;
    Scratch.DegreeX[into] = xa + xb;
  }
  void Divide(int ia, double v) {
    RowCoefficients& a = At(ia);
    for (int k = 0; k <= Scratch.DegreeT[ia]; ++k) {
      for (int j = 0; j <= Scratch.DegreeX[ia]; ++j) a[k * kRowSide + j] = a[k * kRowSide + j] / v;
    }
  }
  void Copy(int from, int to) {
    for (int k = 0; k <= Scratch.DegreeT[from]; ++k) {
      for (int j = 0; j <= Scratch.DegreeX[from]; ++j) {
        At(to)[k * kRowSide + j] = At(from)[k * kRowSide + j];
      }
    }
    Scratch.DegreeT[to] = Scratch.DegreeT[from];
    Scratch.DegreeX[to] = Scratch.DegreeX[from];
  }
};

}  // namespace

void RestrictToRow(const PostfixProgram& program, const ViewState& parameters, int degree,
                   const RowPencil& pencil, RowPolynomialScratch& scratch, RowCoefficients& out) {
  RowArithmetic on{scratch, pencil};
  const bool one = RunOnPolynomials(program, parameters, on);
  const int t = one ? scratch.DegreeT[0] : 0, x = one ? scratch.DegreeX[0] : 0;
  // The whole table is written, with zeros outside the degrees or when the run does not succeed,
  // so the caller's array needs no clearing beforehand.
  for (int k = 0; k <= kMaxRowDegree; ++k) {
    for (int j = 0; j <= kMaxRowDegree; ++j) {
      // degree limits the powers of t and of x separately, so a term such as t^2 x^2 is kept at
      // degree 2.
      const bool inside = one && k <= t && j <= x && k <= degree && j <= degree;
      out[k * kRowSide + j] = inside ? scratch.Stack[0][k * kRowSide + j] : 0.0;
    }
  }
}

void RowToSegment(const RowCoefficients& row, int degree, double x, double from, double to,
                  RayCoefficients& out) {
  // Turns the run-time degree into a template argument. Degrees above 7 share the largest
  // instance, which gives the same polynomial because RestrictToRow stored zeros above the degree.
  switch (degree) {
    case 0:
      return ToSegment<0>(row, x, from, to, out);
    case 1:
      return ToSegment<1>(row, x, from, to, out);
    case 2:
      return ToSegment<2>(row, x, from, to, out);
    case 3:
      return ToSegment<3>(row, x, from, to, out);
    case 4:
      return ToSegment<4>(row, x, from, to, out);
    case 5:
      return ToSegment<5>(row, x, from, to, out);
    case 6:
      return ToSegment<6>(row, x, from, to, out);
    case 7:
      return ToSegment<7>(row, x, from, to, out);
    default:  // kMaxRowDegree
      return ToSegment<kMaxRowDegree>(row, x, from, to, out);
  }
}

}  // namespace isoshade
