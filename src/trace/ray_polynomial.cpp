#include "trace/ray_polynomial.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "formula/apply_postfix_item.h"
#include "formula/code_bytes.h"
#include "formula/variables.h"
#include "formula/walk_postfix.h"
#include "formula/whole_number.h"
#include "trace/run_on_polynomials.h"

namespace isoshade {

namespace {

// What the degree analysis knows of one stack entry: its degree bound, and
// for a constant (degree 0 without x, y, z in it) its value.
struct Shape {
  int Degree = 0;
  bool Constant = true;
  double Value = 0.0;
};

// The whole exponent of a constant, when the path takes it (0..kMaxRayDegree).
bool WholeExponent(const Shape& e, int& k) {
  // k is written only on success. An exponent of 3 gives k = 3, while 2.5, -1 and 33 are turned
  // down, as is an entry that depends on x, y or z.
  if (!e.Constant) return false;
  const WholeNumber w = TestWholeNumber(e.Value);
  if (!w.InRange || !w.Whole || w.Value < 0 || w.Value > kMaxRayDegree) return false;
  k = w.Value;
  return true;
}

// a * b truncated at kMaxRayDegree (the degree analysis keeps every product
// within it, so nothing is lost).
void Multiply(const RayCoefficients& a, int da, const RayCoefficients& b, int db,
              RayCoefficients& out) {
  // The sums gather in a local array because out may be the same array as a or b. For (1 + 2s)(3 +
  // s) they are 3, 1 + 6 = 7 and 2.
  double product[kMaxRayDegree + 1];
  const int d = da + db;
  for (int k = 0; k <= d; ++k) product[k] = 0.0;
  for (int i = 0; i <= da; ++i) {
    for (int j = 0; j <= db; ++j) product[i + j] += a[i] * b[j];
  }
  for (int k = 0; k <= d; ++k) out[k] = product[k];
}

}  // namespace

namespace {

// The degree analysis as an arithmetic over the walk; a step that leaves
// the polynomials this path takes stops it.
struct DegreeArithmetic {
  Shape* Stack;

  bool Constant(int i, double v) {
    Stack[i] = Shape{0, true, v};
    return true;
  }
  bool Coordinate(int i, int) {
    Stack[i] = Shape{1, false, 0.0};
    return true;
  }
  bool Binary(std::uint8_t c, int ia, int ib) {
    const Shape b = Stack[ib];
    Shape& a = Stack[ia];
    if (a.Constant && b.Constant) {
      double v;
      if (!ApplyBinaryItem(c, a.Value, b.Value, v).empty()) return false;
      a.Value = v;
      return true;
    }
    int degree;
    if (c == '+' || c == '-') {
      degree = std::max(a.Degree, b.Degree);
    } else if (c == '*') {
      degree = a.Degree + b.Degree;
    } else if (c == '/') {
      // Only a constant divisor the evaluator accepts.
      double unused;
      if (!b.Constant || !ApplyBinaryItem('/', 1.0, b.Value, unused).empty()) return false;
      degree = a.Degree;
    } else {
      int k;
      if (!WholeExponent(b, k)) return false;
      degree = a.Degree * k;
    }
    if (degree > kMaxRayDegree) return false;
    a = Shape{degree, false, 0.0};
    return true;
  }
  bool Unary(std::uint8_t c, int i) {
    Shape& a = Stack[i];
    if (a.Constant) {
      double v;
      if (!ApplyUnaryItem(c, a.Value, v).empty()) return false;
      a.Value = v;
      return true;
    }
    if (c == code::kSqr) {
      if (2 * a.Degree > kMaxRayDegree) return false;
      a.Degree *= 2;
      return true;
    }
    // Of x, y or z only the sign change keeps a polynomial.
    return c == code::kSignChange;
  }
};

}  // namespace

int RayPolynomialDegree(const PostfixProgram& program, const ViewState& parameters) {
  Shape stack[kPostfixCapacity];
  DegreeArithmetic on{stack};
  if (WalkPostfix(program, variable::ParametersOf(parameters), on) != WalkEnd::One) return -1;
  return stack[0].Degree;
}

namespace {

// Polynomials in s, one per stack entry, for RunOnPolynomials; the
// variables are P(s) = Start + s Span.
struct RayArithmetic {
  // Coefficients above an entry's degree are leftovers, so each operation must stay within the
  // degree or write a slot before reading it.
  RayPolynomialScratch& Scratch;
  const Vector3D& Start;
  const Vector3D& Span;

  RayCoefficients& At(int i) { return Scratch.Stack[i]; }
  int& Degree(int i) { return Scratch.Degree[i]; }
  void Constant(int i, double v) {
    At(i)[0] = v;
    Degree(i) = 0;
  }
  void Variable(int i, int axis) {
    At(i)[0] = axis == 0 ? Start.X : (axis == 1 ? Start.Y : Start.Z);
    At(i)[1] = axis == 0 ? Span.X : (axis == 1 ? Span.Y : Span.Z);
    Degree(i) = 1;
  }
  bool IsConstant(int i) { return Degree(i) == 0; }
  double Value(int i) { return At(i)[0]; }
  void SetValue(int i, double v) { At(i)[0] = v; }
  void Negate(int i) {
    for (int k = 0; k <= Degree(i); ++k) At(i)[k] = -At(i)[k];
  }
  void AddOrSubtract(int a, int b, bool add) {
    RayCoefficients& x = At(a);
    const RayCoefficients& y = At(b);
    const int da = Degree(a), db = Degree(b);
    const int d = std::max(da, db);
    // Clears the slots that a gains from b. For 2 - (1 + 3s), x[1] must start at 0 to give 1 - 3s
    // instead of a leftover minus 3.
    for (int k = da + 1; k <= d; ++k) x[k] = 0.0;
    for (int k = 0; k <= db; ++k) x[k] = add ? x[k] + y[k] : x[k] - y[k];
    Degree(a) = d;
  }
  void Multiply(int a, int b, int into) {
    const int d = Degree(a) + Degree(b);
    isoshade::Multiply(At(a), Degree(a), At(b), Degree(b), At(into));
    Degree(into) = d;
  }
  void Divide(int a, double v) {
    for (int k = 0; k <= Degree(a); ++k) At(a)[k] = At(a)[k] / v;
  }
  void Copy(int from, int to) {
    for (int k = 0; k <= Degree(from); ++k) At(to)[k] = At(from)[k];
    Degree(to) = Degree(from);
  }
};

}  // namespace

void RestrictToRay(const PostfixProgram& program, const ViewState& parameters, int degree,
                   const Vector3D& start, const Vector3D& span, RayPolynomialScratch& scratch,
                   RayCoefficients& out) {
  // The adapter holds only references, so the results stay in scratch, and two threads must not
  // share one.
  RayArithmetic on{scratch, start, span};
  const bool one = RunOnPolynomials(program, parameters, on);
  const int d = one ? scratch.Degree[0] : 0;
  for (int k = 0; k <= kMaxRayDegree; ++k) {
    out[k] = k <= d && k <= degree ? scratch.Stack[0][k] : 0.0;
  }
}

}  // namespace isoshade
