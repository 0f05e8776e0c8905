// The interval run along a ray: its enclosures hold every value the
// evaluator computes in the piece and every difference quotient (the mean
// value theorem puts those in the derivative's range), for formulas using
// every function, sines and cosines also over their peaks; the domain
// edges say MayFail or Fails; and the interval
// path finds the same first hits as the polynomial path.
#include "trace/ray_intervals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "formula/compile_postfix.h"
#include "formula/evaluate_postfix.h"
#include "formula/variables.h"
#include "trace/exact_fixture.h"
#include "trace/first_hit.h"

namespace isoshade {
namespace {

const char* const kEnclosed[] = {
    "x^2+y^2+z^2-1",
    "sin(x)*cos(y)+sin(y)*cos(z)+sin(z)*cos(x)-k",
    "exp(-4*((x-0.7)^2+y^2+z^2))-0.3",
    "sqrt(x^2+y^2)-0.5+abs(z)",
    "arctan(x*y)-z/(2+y^2)",
    "(x^2+2)^(1/3)-ln(3+y)+tan(z/2)",
    "arcsin(x/2)+arccos(y/2)-x^(0-2)*0.01",
    "4*(2.618034*x^2-y^2)*(2.618034*y^2-z^2)*(2.618034*z^2-x^2)-4.236068*sqr(x^2+y^2+z^2-1)",
};

// The evaluator at `samples` + 1 points of [from, to] lies within the
// piece's bounds, and its slopes between them within the derivative's.
void ExpectEnclosed(const char* formula, const PostfixProgram& program, const Vector3D& start,
                    const Vector3D& span, double from, double to, const PieceBounds& b, int samples,
                    const ViewState& parameters) {
  double previous = 0.0;
  for (int i = 0; i <= samples; ++i) {
    const double s = from + (to - from) * i / samples;
    const Vector3D at{start.X + s * span.X, start.Y + s * span.Y, start.Z + s * span.Z};
    const Evaluation e = EvaluatePostfix(program, variable::ParametersOf(parameters), at);
    ASSERT_EQ(e.Message, "") << formula << " at " << s;
    EXPECT_GE(e.Value, b.Low) << formula << " at " << s << " of [" << from << ", " << to << "]";
    EXPECT_LE(e.Value, b.High) << formula << " at " << s << " of [" << from << ", " << to << "]";
    if (i > 0 && b.DerivativeKnown) {
      const double slope = (e.Value - previous) / ((to - from) / samples);
      const double slack = 1e-6 * (1.0 + std::fabs(slope));
      EXPECT_GE(slope, b.DLow - slack) << formula << " at " << s;
      EXPECT_LE(slope, b.DHigh + slack) << formula << " at " << s;
    }
    previous = e.Value;
  }
}

TEST(BoundPiece, EnclosesValuesAndSlopes) {
  auto scratch = std::make_unique<RayIntervalScratch>();
  scratch->Point.ParamK = 0.3;
  const Vector3D start{1.4, -1.1, 0.9};
  const Vector3D span{-2.6, 2.1, -1.7};
  for (const char* formula : kEnclosed) {
    PostfixProgram program;
    ASSERT_EQ(CompilePostfix(formula, program), "") << formula;
    int bounded = 0;
    for (int piece = 0; piece < 64; ++piece) {
      for (const double width : {1.0 / 64, 1.0 / 512}) {
        const double from = piece / 64.0;
        const double to = from + width;
        const PieceBounds b = BoundPiece(program, start, span, from, to, *scratch);
        if (b.Status != PieceStatus::Bounded) continue;
        ++bounded;
        ExpectEnclosed(formula, program, start, span, from, to, b, 16, scratch->Point);
      }
    }
    EXPECT_GT(bounded, 32) << formula;
  }
}

// Sines and cosines over several periods, pieces wide enough to hold
// their peaks and troughs (at pi/2 and -pi/2 for sin, 0 and pi for cos)
// and narrow enough to lie between them; the same argument range twice in
// one formula (the run reuses the ranges it found), sin beside cos.
TEST(BoundPiece, EnclosesSinesAndCosinesOverTheirPeaks) {
  const char* const formulas[] = {
      "sin(x)",
      "cos(x)",
      "cos(x)*cos(x)-cos(x)+cos(y)",
      "sin(x)*cos(x)+sin(y)*cos(z)",
      "3*(cos(x)+cos(y)+cos(z))+4*cos(x)*cos(y)*cos(z)",
      "sin(2*x)-cos(x/3)",
  };
  auto scratch = std::make_unique<RayIntervalScratch>();
  const Vector3D start{-7.3, 5.1, -2.2};
  const Vector3D span{14.9, -9.7, 6.5};
  for (const char* formula : formulas) {
    PostfixProgram program;
    ASSERT_EQ(CompilePostfix(formula, program), "") << formula;
    for (const int pieces : {4, 16, 64, 512}) {
      for (int piece = 0; piece<pieces; piece += pieces / 4> 16 ? pieces / 64 : 1) {
        const double from = static_cast<double>(piece) / pieces;
        const double to = static_cast<double>(piece + 1) / pieces;
        const PieceBounds b = BoundPiece(program, start, span, from, to, *scratch);
        ASSERT_EQ(b.Status, PieceStatus::Bounded) << formula;
        ExpectEnclosed(formula, program, start, span, from, to, b, 64, scratch->Point);
      }
    }
  }
}

TEST(BoundPiece, TellsTheDomainEdges) {
  struct EdgeCase {
    const char* Formula;
    double From, To;  // x = -1 + 2 s along the x axis
    PieceStatus Status;
  };
  const EdgeCase cases[] = {
      {"ln(x)", 0.0, 0.25, PieceStatus::Fails},     // x in [-1, -0.5]
      {"ln(x)", 0.25, 0.75, PieceStatus::MayFail},  // reaches below 1e-15
      {"ln(x)", 0.75, 1.0, PieceStatus::Bounded},
      {"1/x", 0.4, 0.6, PieceStatus::MayFail},
      {"1/(x*0)", 0.0, 1.0, PieceStatus::Fails},
      {"sqrt(x)", 0.0, 0.4, PieceStatus::Fails},
      {"sqrt(x^2)", 0.0, 1.0, PieceStatus::Bounded},  // never below 0
      {"arcsin(x+3)", 0.0, 1.0, PieceStatus::Fails},
      {"tan(x*2)", 0.0, 1.0, PieceStatus::MayFail},  // poles at ±pi/4
      {"tan(x/2)", 0.0, 1.0, PieceStatus::Bounded},
      {"x^y", 0.0, 1.0, PieceStatus::MayFail},
  };
  auto scratch = std::make_unique<RayIntervalScratch>();
  for (const EdgeCase& c : cases) {
    PostfixProgram program;
    ASSERT_EQ(CompilePostfix(c.Formula, program), "") << c.Formula;
    const PieceBounds b =
        BoundPiece(program, Vector3D{-1, 0, 0}, Vector3D{2, 0, 0}, c.From, c.To, *scratch);
    EXPECT_EQ(static_cast<int>(b.Status), static_cast<int>(c.Status))
        << c.Formula << " on " << c.From << ".." << c.To;
  }
}

// The polynomial path's hits and depths, found again by interval bisection
// (hit or miss alike except on rays that graze the surface, depth within
// a footprint).
TEST(FirstRootByIntervals, AgreesWithThePolynomialPath) {
  const char* const polynomials[] = {
      "x^2+y^2+z^2-1",
      "-5*(x^2*y+x^2*z+y^2*x+y^2*z+z^2*x+z^2*y)+2*(x*y+x*z+y*z)",
      "sqr(x^2+y^2+z^2+0.4^2-1)-4*0.4^2*(x^2+y^2)",
      "4*(2.618034*x^2-y^2)*(2.618034*y^2-z^2)*(2.618034*z^2-x^2)-4.236068*sqr(x^2+y^2+z^2-1)",
  };
  auto scratch = std::make_unique<RayScratch>();
  for (const char* formula : polynomials) {
    testing::ExactScene scene;
    testing::SetUpScene({.Formula = formula, .Box = 1.2, .Window = 1.7}, scene);
    const ExactSetup polynomial = SetUpExact(scene.Program, scene.Settings, scene.View);
    const ExactSetup intervals = SetUpExact(scene.Program, scene.Settings, scene.View, true);
    ASSERT_GE(polynomial.Degree, 2);
    int differ = 0, hits = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const Ray ray = *PixelRay(scene.View, {x, y});
        const ExactHit a = FirstHit(polynomial, ray, *scratch);
        const ExactHit b = FirstHit(intervals, ray, *scratch);
        if (a.Hit != b.Hit) {
          ++differ;
          continue;
        }
        if (!a.Hit) continue;
        ++hits;
        const double footprint = a.Depth * polynomial.PixelAngle;
        if (std::fabs(a.Depth - b.Depth) > footprint) ++differ;
      }
    }
    EXPECT_GT(hits, 400) << formula;
    EXPECT_LE(differ, 64 * 64 / 100) << formula;
  }
}

}  // namespace
}  // namespace isoshade
