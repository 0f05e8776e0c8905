// Every operator and function code of the language through every
// arithmetic over the walk: the point and row evaluators, the operand
// count, the box intervals, the ray intervals with their derivative, the
// dual numbers, the second-order jets and the polynomials. The table must hold a row for every
// code byte (checked when this file compiles), and each row says which
// arithmetics bound a varying argument; the test holds each arithmetic to
// its row, so a code one arithmetic forgets fails here instead of turning
// into a silent "may fail" or "not a polynomial".
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>

#include "formula/code_bytes.h"
#include "formula/compile_postfix.h"
#include "formula/evaluate_postfix.h"
#include "formula/evaluate_postfix_row.h"
#include "formula/is_whole_expression.h"
#include "formula/proves_no_failure.h"
#include "formula/variables.h"
#include "trace/exact_gradient.h"
#include "trace/exact_hessian.h"
#include "trace/ray_intervals.h"
#include "trace/ray_polynomial.h"
#include "trace/row_polynomial.h"

namespace isoshade {
namespace {

struct CodeCase {
  std::uint8_t Code;
  const char* Varying;   // the code applied to an argument that varies
  const char* Constant;  // the code applied to constants, times x
  Vector3D At;           // a point where Varying is defined
  bool Box;              // ProvesNoFailure bounds Varying near At
  bool Ray;              // BoundPiece bounds it along a segment through At
  bool Smooth;           // ExactGradient gives its gradient (else the zero vector)
  bool Polynomial;       // RayPolynomialDegree takes it
};

constexpr std::array kCases = {
    CodeCase{'+', "x+y", "(2+3)*x", {0.3, 0.2, 0.1}, true, true, true, true},
    CodeCase{'-', "x-y", "(2-3)*x", {0.3, 0.2, 0.1}, true, true, true, true},
    CodeCase{'*', "x*y", "(2*3)*x", {0.3, 0.2, 0.1}, true, true, true, true},
    CodeCase{'/', "x/(y+2)", "(2/3)*x", {0.3, 0.2, 0.1}, true, true, true, false},
    CodeCase{'/', "(x+y)/4", "(2/3)*x", {0.3, 0.2, 0.1}, true, true, true, true},
    CodeCase{'^', "(x+y)^3", "(2^3)*x", {0.3, 0.2, 0.1}, true, true, true, true},
    CodeCase{'^', "(x+2)^0.5", "(2^0.5)*x", {0.3, 0.2, 0.1}, true, true, true, false},
    CodeCase{'^', "(x+2)^(y+1)", "(2^(-3))*x", {0.3, 0.2, 0.1}, false, true, true, false},
    CodeCase{code::kSignChange, "-(x+y)", "(-3)*x", {0.3, 0.2, 0.1}, true, true, true, true},
    CodeCase{code::kSin, "sin(x+2*y)", "sin(2)*x", {0.3, 0.2, 0.1}, true, true, true, false},
    CodeCase{code::kCos, "cos(x+2*y)", "cos(2)*x", {0.3, 0.2, 0.1}, true, true, true, false},
    CodeCase{code::kExp, "exp(x+y)", "exp(2)*x", {0.3, 0.2, 0.1}, true, true, true, false},
    CodeCase{code::kLn, "ln(x+y+1)", "ln(2)*x", {0.3, 0.2, 0.1}, true, true, true, false},
    CodeCase{code::kArctan, "arctan(x+y)", "arctan(2)*x", {0.3, 0.2, 0.1}, true, true, true, false},
    CodeCase{code::kTan, "tan(x+y)", "tan(2)*x", {0.3, 0.2, 0.1}, false, true, true, false},
    CodeCase{code::kSqr, "sqr(x+y)", "sqr(2)*x", {0.3, 0.2, 0.1}, true, true, true, true},
    CodeCase{code::kSqrt, "sqrt(x+y+1)", "sqrt(2)*x", {0.3, 0.2, 0.1}, true, true, true, false},
    CodeCase{code::kAbs, "abs(x-y)", "abs(-2)*x", {0.3, 0.2, 0.1}, true, true, true, false},
    CodeCase{
        code::kArcsin, "arcsin(x+y)", "arcsin(0.5)*x", {0.3, 0.2, 0.1}, true, true, true, false},
    CodeCase{
        code::kArccos, "arccos(x+y)", "arccos(0.5)*x", {0.3, 0.2, 0.1}, true, true, true, false},
    // Defined only at whole arguments: no bound over a range, no slope.
    CodeCase{code::kFactorial, "fa(x+y+z)", "fa(3)*x", {1.0, 1.0, 1.0}, false, false, false, false},
};

// A failing row is named by its formula.
void PrintTo(const CodeCase& c, std::ostream* out) { *out << c.Varying; }

// Every code that takes operands, as code_bytes.h defines them, has a row.
constexpr bool EveryCodeHasARow() {
  for (int c = 0; c < 256; ++c) {
    const auto code = static_cast<std::uint8_t>(c);
    if (!code::IsBinaryOperator(code) && !code::IsUnaryItem(code)) continue;
    bool found = false;
    for (const CodeCase& row : kCases) found = found || row.Code == code;
    if (!found) return false;
  }
  return true;
}
static_assert(EveryCodeHasARow(), "a code byte without a row in kCases");

bool Holds(const PostfixProgram& program, std::uint8_t code) {
  for (const PostfixItem& item : program) {
    if (item.Code == code) return true;
    if (item.Code == code::kEnd) break;
  }
  return false;
}

Vector3D Along(const Vector3D& p, const Vector3D& d, double s) {
  return Vector3D{p.X + s * d.X, p.Y + s * d.Y, p.Z + s * d.Z};
}

double Value(const PostfixProgram& program, const Vector3D& at) {
  const Evaluation e = EvaluatePostfix(program, FormulaParameters(), at);
  EXPECT_EQ(e.Message, "") << at.X << ", " << at.Y << ", " << at.Z;
  return e.Value;
}

class EveryCode : public testing::TestWithParam<CodeCase> {
 protected:
  void CheckVarying(const PostfixProgram& program, const CodeCase& c);
  void CheckPolynomial(const PostfixProgram& program, const Vector3D& at);

  std::unique_ptr<RowScratch> rows_ = std::make_unique<RowScratch>();
  std::unique_ptr<RayIntervalScratch> intervals_ = std::make_unique<RayIntervalScratch>();
  std::unique_ptr<RayPolynomialScratch> ray_ = std::make_unique<RayPolynomialScratch>();
  std::unique_ptr<RowPolynomialScratch> row_ = std::make_unique<RowPolynomialScratch>();
  GradientScratch gradient_;
  JetScratch jets_;
};

// The polynomial of the ray and of the row of rays through `at` evaluate
// to the point evaluator's value.
void EveryCode::CheckPolynomial(const PostfixProgram& program, const Vector3D& at) {
  const int degree = RayPolynomialDegree(program, ViewState());
  ASSERT_GE(degree, 0);
  ASSERT_LE(degree, kMaxRowDegree);
  const Vector3D span{0.02, -0.03, 0.01};
  RayCoefficients ray;
  RestrictToRay(program, ViewState(), degree, at, span, *ray_, ray);
  for (const double s : {0.0, 0.4, 1.0}) {
    double p = 0.0;
    for (int k = degree; k >= 0; --k) p = p * s + ray[static_cast<std::size_t>(k)];
    const double v = Value(program, Along(at, span, s));
    EXPECT_NEAR(p, v, 1e-12 * (1.0 + std::fabs(v))) << "ray at s = " << s;
  }
  const RowPencil pencil{at, {0.01, 0.0, 0.02}, {0.1, 0.2, -0.1}, {0.001, 0.0, 0.0}};
  RowCoefficients row;
  RestrictToRow(program, ViewState(), degree, pencil, *row_, row);
  const double t = 0.3, x = 0.5;
  double p = 0.0;
  for (int k = 0; k <= degree; ++k) {
    for (int j = 0; j <= degree; ++j) {
      p += row[static_cast<std::size_t>(k * kRowSide + j)] * std::pow(t, k) * std::pow(x, j);
    }
  }
  const Vector3D q{at.X + x * pencil.Across.X + t * pencil.Along.X + x * t * pencil.Twist.X,
                   at.Y + x * pencil.Across.Y + t * pencil.Along.Y + x * t * pencil.Twist.Y,
                   at.Z + x * pencil.Across.Z + t * pencil.Along.Z + x * t * pencil.Twist.Z};
  const double v = Value(program, q);
  EXPECT_NEAR(p, v, 1e-12 * (1.0 + std::fabs(v))) << "row";
}

void EveryCode::CheckVarying(const PostfixProgram& program, const CodeCase& c) {
  const double v = Value(program, c.At);

  // The row evaluator: bit for bit the point evaluator, a row refused
  // exactly when one of its points fails.
  RowProgram rows;
  ASSERT_TRUE(PrepareRowProgram(program, rows));
  const double ys[] = {c.At.Y - 1e-3, c.At.Y, c.At.Y + 1e-3};
  double out[3];
  const bool whole =
      EvaluatePostfixRow(rows, FormulaParameters(), c.At.X, c.At.Z, ys, 3, out, *rows_);
  bool anyFails = false;
  for (int j = 0; j < 3; ++j) {
    const Evaluation e = EvaluatePostfix(program, FormulaParameters(), {c.At.X, ys[j], c.At.Z});
    anyFails = anyFails || !e.Message.empty();
    if (whole && e.Message.empty()) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(out[j]), std::bit_cast<std::uint64_t>(e.Value));
    }
  }
  EXPECT_EQ(whole, !anyFails) << "row evaluator";

  // The box intervals hold the value, or decline as the table says.
  const double h = 1e-3;
  ValueRange range;
  const bool bounded = BoundsOverBox(program, FormulaParameters(), {c.At.X - h, c.At.X + h},
                                     {c.At.Y - h, c.At.Y + h}, {c.At.Z - h, c.At.Z + h}, range);
  EXPECT_EQ(bounded, c.Box) << "box intervals";
  if (bounded) {
    EXPECT_LE(range.Low, v);
    EXPECT_GE(range.High, v);
  }

  // The ray's intervals: the values along a segment through the point,
  // and the mean slope between its ends inside the derivative's range.
  const Vector3D dir{0.3, -0.2, 0.25};
  const Vector3D start = Along(c.At, dir, -h);
  const Vector3D span{2 * h * dir.X, 2 * h * dir.Y, 2 * h * dir.Z};
  const PieceBounds piece = BoundPiece(program, start, span, 0.0, 1.0, *intervals_);
  EXPECT_EQ(piece.Status == PieceStatus::Bounded, c.Ray) << "ray intervals";
  if (piece.Status == PieceStatus::Bounded) {
    for (const double s : {0.0, 0.5, 1.0}) {
      const double w = Value(program, Along(start, span, s));
      EXPECT_LE(piece.Low, w) << "at s = " << s;
      EXPECT_GE(piece.High, w) << "at s = " << s;
    }
    if (piece.DerivativeKnown) {
      const double slope = Value(program, Along(start, span, 1.0)) - Value(program, start);
      const double margin = 1e-9 * (1.0 + std::fabs(slope));
      EXPECT_LE(piece.DLow - margin, slope);
      EXPECT_GE(piece.DHigh + margin, slope);
    }
  }

  // The dual numbers against central differences of the point evaluator.
  const Vector3D g = ExactGradient(program, ViewState(), c.At, gradient_);
  const double d = 1e-6;
  const double found[3] = {g.X, g.Y, g.Z};
  for (int axis = 0; axis < 3; ++axis) {
    const Vector3D unit{axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0};
    if (!c.Smooth) {
      EXPECT_EQ(found[axis], 0.0) << "dual numbers, axis " << axis;
      continue;
    }
    const double difference =
        (Value(program, Along(c.At, unit, d)) - Value(program, Along(c.At, unit, -d))) / (2 * d);
    EXPECT_NEAR(found[axis], difference, 1e-6 * (1.0 + std::fabs(difference)))
        << "dual numbers, axis " << axis;
  }

  // The jets: the evaluator's value, the dual numbers' gradient, and a
  // Hessian that central differences of the dual numbers' gradient confirm
  // (zero where the code has no slope).
  Jet jet;
  ASSERT_TRUE(ExactHessian(program, ViewState(), c.At, jets_, jet)) << "jets";
  EXPECT_EQ(jet.Value, Value(program, c.At)) << "jets' value";
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(jet.G[axis], found[axis], 1e-12 * (1.0 + std::fabs(found[axis])))
        << "jets, axis " << axis;
  }
  const int hessianRows[6] = {0, 0, 0, 1, 1, 2};
  const int columns[6] = {0, 1, 2, 1, 2, 2};
  for (int k = 0; k < 6; ++k) {
    const int j = columns[k];
    const Vector3D unit{j == 0 ? 1.0 : 0.0, j == 1 ? 1.0 : 0.0, j == 2 ? 1.0 : 0.0};
    const Vector3D ahead = ExactGradient(program, ViewState(), Along(c.At, unit, d), gradient_);
    const Vector3D behind = ExactGradient(program, ViewState(), Along(c.At, unit, -d), gradient_);
    const double a[3] = {ahead.X, ahead.Y, ahead.Z};
    const double b[3] = {behind.X, behind.Y, behind.Z};
    const double difference = (a[hessianRows[k]] - b[hessianRows[k]]) / (2 * d);
    EXPECT_NEAR(jet.H[k], difference, 1e-5 * (1.0 + std::fabs(difference)))
        << "jets, Hessian entry " << k;
  }

  // The degree, and the polynomials where the table says the path takes it.
  const int degree = RayPolynomialDegree(program, ViewState());
  EXPECT_EQ(degree >= 0, c.Polynomial) << "degree " << degree;
  if (c.Polynomial) CheckPolynomial(program, c.At);
}

TEST_P(EveryCode, EveryArithmeticHandlesIt) {
  const CodeCase& c = GetParam();
  SCOPED_TRACE(c.Varying);
  PostfixProgram program;
  ASSERT_EQ(CompilePostfix(c.Varying, program), "");
  ASSERT_TRUE(Holds(program, c.Code));
  ASSERT_TRUE(IsWholeExpression(program));
  CheckVarying(program, c);
}

// Of constants, every arithmetic computes the code as the evaluator does:
// each bounds f(constants) * x, and the polynomials take it as degree 1.
TEST_P(EveryCode, EveryArithmeticFoldsItOfConstants) {
  const CodeCase& c = GetParam();
  SCOPED_TRACE(c.Constant);
  PostfixProgram program;
  ASSERT_EQ(CompilePostfix(c.Constant, program), "");
  ASSERT_TRUE(Holds(program, c.Code));
  const Vector3D at{0.3, 0.2, 0.1};
  const double v = Value(program, at);
  ValueRange range;
  ASSERT_TRUE(
      BoundsOverBox(program, FormulaParameters(), {0.29, 0.31}, {0.2, 0.2}, {0.1, 0.1}, range));
  EXPECT_LE(range.Low, v);
  EXPECT_GE(range.High, v);
  EXPECT_EQ(BoundPiece(program, {0.29, 0.2, 0.1}, {0.02, 0.0, 0.0}, 0.0, 1.0, *intervals_).Status,
            PieceStatus::Bounded);
  const Vector3D g = ExactGradient(program, ViewState(), at, gradient_);
  // f(constants) * x: the slope along x is the factor, F at x = 1.
  EXPECT_EQ(g.X, Value(program, {1.0, at.Y, at.Z}));
  EXPECT_EQ(RayPolynomialDegree(program, ViewState()), 1);
  CheckPolynomial(program, at);
}

// The code short of its operands is no whole expression for the walk, and
// the evaluator says so.
TEST_P(EveryCode, ShortOfOperandsIsABadExpression) {
  const CodeCase& c = GetParam();
  PostfixProgram program;  // all end markers
  int n = 0;
  if (code::IsBinaryOperator(c.Code)) program[n++] = PostfixItem{variable::kX, 0.0};
  program[static_cast<std::size_t>(n)] = PostfixItem{c.Code, 0.0};
  EXPECT_FALSE(IsWholeExpression(program));
  EXPECT_NE(EvaluatePostfix(program, FormulaParameters(), {}).Message, "");
  RowProgram rows;
  EXPECT_FALSE(PrepareRowProgram(program, rows));
  EXPECT_FALSE(ProvesNoFailure(program, FormulaParameters(), {0, 1}, {0, 1}, {0, 1}));
  EXPECT_EQ(RayPolynomialDegree(program, ViewState()), -1);
  EXPECT_EQ(BoundPiece(program, {0, 0, 0}, {1, 1, 1}, 0.0, 1.0, *intervals_).Status,
            PieceStatus::MayFail);
}

INSTANTIATE_TEST_SUITE_P(Codes, EveryCode, testing::ValuesIn(kCases));

}  // namespace
}  // namespace isoshade
