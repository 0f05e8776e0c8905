#include "trace/ray_polynomial.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "formula/apply_postfix_item.h"
#include "formula/code_bytes.h"
#include "formula/variables.h"
#include "formula/whole_number.h"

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
  double product[kMaxRayDegree + 1];
  const int d = da + db;
  for (int k = 0; k <= d; ++k) product[k] = 0.0;
  for (int i = 0; i <= da; ++i) {
    for (int j = 0; j <= db; ++j) product[i + j] += a[i] * b[j];
  }
  for (int k = 0; k <= d; ++k) out[k] = product[k];
}

}  // namespace

int RayPolynomialDegree(const PostfixProgram& program, const ViewState& parameters) {
  Shape stack[kPostfixCapacity];
  int size = 0;
  for (const PostfixItem& item : program) {
    const std::uint8_t c = item.Code;
    if (c == code::kNumber) {
      stack[size++] = Shape{0, true, item.Value};
    } else if (c == variable::kX || c == variable::kY || c == variable::kZ) {
      stack[size++] = Shape{1, false, 0.0};
    } else if (variable::IsParameter(c)) {
      stack[size++] = Shape{0, true, variable::ParameterValue(parameters, c)};
    } else if (c == code::kEnd) {
      return size == 1 ? stack[0].Degree : -1;
    } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^') {
      if (size < 2) return -1;
      const Shape b = stack[--size];
      Shape& a = stack[size - 1];
      if (a.Constant && b.Constant) {
        double v;
        if (!ApplyBinaryItem(c, a.Value, b.Value, v).empty()) return -1;
        a.Value = v;
        continue;
      }
      int degree;
      if (c == '+' || c == '-') {
        degree = std::max(a.Degree, b.Degree);
      } else if (c == '*') {
        degree = a.Degree + b.Degree;
      } else if (c == '/') {
        // Only a constant divisor the evaluator accepts.
        double unused;
        if (!b.Constant || !ApplyBinaryItem('/', 1.0, b.Value, unused).empty()) return -1;
        degree = a.Degree;
      } else {
        int k;
        if (!WholeExponent(b, k)) return -1;
        degree = a.Degree * k;
      }
      if (degree > kMaxRayDegree) return -1;
      a = Shape{degree, false, 0.0};
    } else if (c == code::kSignChange || code::IsFunction(c)) {
      if (size < 1) return -1;
      Shape& a = stack[size - 1];
      if (a.Constant) {
        double v;
        if (!ApplyUnaryItem(c, a.Value, v).empty()) return -1;
        a.Value = v;
      } else if (c == code::kSqr) {
        if (2 * a.Degree > kMaxRayDegree) return -1;
        a.Degree *= 2;
      } else if (c != code::kSignChange) {
        return -1;
      }
    } else {
      return -1;
    }
  }
  return -1;
}

void RestrictToRay(const PostfixProgram& program, const ViewState& parameters, int degree,
                   const Vector3D& start, const Vector3D& span, RayPolynomialScratch& scratch,
                   RayCoefficients& out) {
  auto& stack = scratch.Stack;
  auto& deg = scratch.Degree;
  int size = 0;
  auto pushLinear = [&](double at, double along) {
    stack[size][0] = at;
    stack[size][1] = along;
    deg[size++] = 1;
  };
  auto pushConstant = [&](double v) {
    stack[size][0] = v;
    deg[size++] = 0;
  };
  for (const PostfixItem& item : program) {
    const std::uint8_t c = item.Code;
    if (c == code::kEnd) break;
    switch (c) {
      case code::kNumber:
        pushConstant(item.Value);
        continue;
      case variable::kX:
        pushLinear(start.X, span.X);
        continue;
      case variable::kY:
        pushLinear(start.Y, span.Y);
        continue;
      case variable::kZ:
        pushLinear(start.Z, span.Z);
        continue;
      default:
        break;
    }
    if (variable::IsParameter(c)) {
      pushConstant(variable::ParameterValue(parameters, c));
      continue;
    }
    if (c == code::kSignChange || code::IsFunction(c)) {
      RayCoefficients& a = stack[size - 1];
      const int da = deg[size - 1];
      if (c == code::kSignChange) {
        for (int k = 0; k <= da; ++k) a[k] = -a[k];
      } else if (c == code::kSqr) {
        Multiply(a, da, a, da, a);
        deg[size - 1] = 2 * da;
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
    RayCoefficients& a = stack[size - 1];
    const RayCoefficients& b = stack[size];
    const int da = deg[size - 1];
    const int db = deg[size];
    if (da == 0 && db == 0 && c != '*') {
      double v = 0.0;
      ApplyBinaryItem(c, a[0], b[0], v);
      a[0] = v;
      continue;
    }
    switch (c) {
      case '+':
      case '-': {
        const int d = std::max(da, db);
        for (int k = da + 1; k <= d; ++k) a[k] = 0.0;
        for (int k = 0; k <= db; ++k) a[k] = c == '+' ? a[k] + b[k] : a[k] - b[k];
        deg[size - 1] = d;
        break;
      }
      case '*':
        Multiply(a, da, b, db, a);
        deg[size - 1] = da + db;
        break;
      case '/':
        for (int k = 0; k <= da; ++k) a[k] = a[k] / b[0];
        break;
      default: {  // '^' with a whole constant exponent 0..kMaxRayDegree
        const int k = static_cast<int>(b[0]);
        if (k == 0) {
          a[0] = 1.0;
          deg[size - 1] = 0;
        } else if (k == 2) {
          Multiply(a, da, a, da, a);
          deg[size - 1] = 2 * da;
        } else if (k > 2) {
          // Repeated squaring into the free entry above the stack.
          RayCoefficients& base = stack[size];
          for (int j = 0; j <= da; ++j) base[j] = a[j];
          a[0] = 1.0;
          int dr = 0;
          int dBase = da;
          for (int e = k; e > 0; e >>= 1) {
            if (e & 1) {
              Multiply(a, dr, base, dBase, a);
              dr += dBase;
            }
            if (e > 1) {
              Multiply(base, dBase, base, dBase, base);
              dBase *= 2;
            }
          }
          deg[size - 1] = dr;
        }
        break;
      }
    }
  }
  const int d = size == 1 ? deg[0] : 0;
  for (int k = 0; k <= kMaxRayDegree; ++k) out[k] = k <= d && k <= degree ? stack[0][k] : 0.0;
}

}  // namespace isoshade
