#include "trace/row_polynomial.h"

#include <algorithm>

#include "formula/apply_postfix_item.h"
#include "formula/code_bytes.h"
#include "formula/variables.h"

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
  double product[kRowSide * kRowSide];
  const int t = ta + tb;
  const int x = xa + xb;
  for (int k = 0; k <= t; ++k) {
    for (int j = 0; j <= x; ++j) product[k * kRowSide + j] = 0.0;
  }
  for (int k1 = 0; k1 <= ta; ++k1) {
    for (int j1 = 0; j1 <= xa; ++j1) {
      const double factor = a[k1 * kRowSide + j1];
      if (factor == 0.0) continue;
      for (int k2 = 0; k2 <= tb; ++k2) {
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
    double v = c[n];
    for (int j = n - 1; j >= 0; --j) v = v * x + c[j];
    a[k] = v;
  }
  // Taylor shift to t = from + u, then u = s (to - from).
  for (int i = 0; i < n; ++i) {
    for (int k = n - 1; k >= i; --k) a[k] += from * a[k + 1];
  }
  const double length = to - from;
  double scale = 1.0;
  for (int k = 0; k <= kMaxRayDegree; ++k) {
    if (k <= n) {
      out[k] = a[k] * scale;
      scale *= length;
    } else {
      out[k] = 0.0;
    }
  }
}

}  // namespace

void RestrictToRow(const PostfixProgram& program, const ViewState& parameters, int degree,
                   const RowPencil& pencil, RowPolynomialScratch& scratch, RowCoefficients& out) {
  auto& stack = scratch.Stack;
  auto& dt = scratch.DegreeT;
  auto& dx = scratch.DegreeX;
  int size = 0;
  auto pushLinear = [&](double base, double across, double along, double twist) {
    RowCoefficients& e = stack[size];
    e[0] = base;
    e[1] = across;
    e[kRowSide] = along;
    e[kRowSide + 1] = twist;
    dt[size] = 1;
    dx[size++] = 1;
  };
  auto pushConstant = [&](double v) {
    stack[size][0] = v;
    dt[size] = 0;
    dx[size++] = 0;
  };
  for (const PostfixItem& item : program) {
    const std::uint8_t c = item.Code;
    if (c == code::kEnd) break;
    switch (c) {
      case code::kNumber:
        pushConstant(item.Value);
        continue;
      case variable::kX:
        pushLinear(pencil.Base.X, pencil.Across.X, pencil.Along.X, pencil.Twist.X);
        continue;
      case variable::kY:
        pushLinear(pencil.Base.Y, pencil.Across.Y, pencil.Along.Y, pencil.Twist.Y);
        continue;
      case variable::kZ:
        pushLinear(pencil.Base.Z, pencil.Across.Z, pencil.Along.Z, pencil.Twist.Z);
        continue;
      default:
        break;
    }
    if (variable::IsParameter(c)) {
      pushConstant(variable::ParameterValue(parameters, c));
      continue;
    }
    if (c == code::kSignChange || code::IsFunction(c)) {
      RowCoefficients& a = stack[size - 1];
      const int ta = dt[size - 1], xa = dx[size - 1];
      if (c == code::kSignChange) {
        for (int k = 0; k <= ta; ++k) {
          for (int j = 0; j <= xa; ++j) a[k * kRowSide + j] = -a[k * kRowSide + j];
        }
      } else if (c == code::kSqr) {
        Multiply(a, ta, xa, a, ta, xa, a);
        dt[size - 1] = 2 * ta;
        dx[size - 1] = 2 * xa;
      } else {
        // A function of a constant (the analysis admits no other).
        double v = 0.0;
        ApplyUnaryItem(c, a[0], v);
        a[0] = v;
      }
      continue;
    }
    // A binary operator.
    --size;
    RowCoefficients& a = stack[size - 1];
    const RowCoefficients& b = stack[size];
    const int ta = dt[size - 1], xa = dx[size - 1];
    const int tb = dt[size], xb = dx[size];
    const bool constants = ta == 0 && xa == 0 && tb == 0 && xb == 0;
    if (constants && c != '*') {
      double v = 0.0;
      ApplyBinaryItem(c, a[0], b[0], v);
      a[0] = v;
      continue;
    }
    switch (c) {
      case '+':
      case '-': {
        const int t = std::max(ta, tb), x = std::max(xa, xb);
        for (int k = 0; k <= t; ++k) {
          for (int j = 0; j <= x; ++j) {
            if (k > ta || j > xa) a[k * kRowSide + j] = 0.0;
          }
        }
        for (int k = 0; k <= tb; ++k) {
          for (int j = 0; j <= xb; ++j) {
            double& into = a[k * kRowSide + j];
            into = c == '+' ? into + b[k * kRowSide + j] : into - b[k * kRowSide + j];
          }
        }
        dt[size - 1] = t;
        dx[size - 1] = x;
        break;
      }
      case '*':
        Multiply(a, ta, xa, b, tb, xb, a);
        dt[size - 1] = ta + tb;
        dx[size - 1] = xa + xb;
        break;
      case '/':
        for (int k = 0; k <= ta; ++k) {
          for (int j = 0; j <= xa; ++j) a[k * kRowSide + j] = a[k * kRowSide + j] / b[0];
        }
        break;
      default: {  // '^' with a whole constant exponent within the degree bound
        const int e = static_cast<int>(b[0]);
        if (e == 0) {
          a[0] = 1.0;
          dt[size - 1] = 0;
          dx[size - 1] = 0;
        } else if (e > 1) {
          // Repeated squaring into the free entry above the stack.
          RowCoefficients& base = stack[size];
          for (int k = 0; k <= ta; ++k) {
            for (int j = 0; j <= xa; ++j) base[k * kRowSide + j] = a[k * kRowSide + j];
          }
          a[0] = 1.0;
          int rt = 0, rx = 0, bt = ta, bx = xa;
          for (int left = e; left > 0; left >>= 1) {
            if (left & 1) {
              Multiply(a, rt, rx, base, bt, bx, a);
              rt += bt;
              rx += bx;
            }
            if (left > 1) {
              Multiply(base, bt, bx, base, bt, bx, base);
              bt *= 2;
              bx *= 2;
            }
          }
          dt[size - 1] = rt;
          dx[size - 1] = rx;
        }
        break;
      }
    }
  }
  const bool one = size == 1;
  const int t = one ? dt[0] : 0, x = one ? dx[0] : 0;
  for (int k = 0; k <= kMaxRowDegree; ++k) {
    for (int j = 0; j <= kMaxRowDegree; ++j) {
      const bool inside = one && k <= t && j <= x && k <= degree && j <= degree;
      out[k * kRowSide + j] = inside ? stack[0][k * kRowSide + j] : 0.0;
    }
  }
}

void RowToSegment(const RowCoefficients& row, int degree, double x, double from, double to,
                  RayCoefficients& out) {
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
