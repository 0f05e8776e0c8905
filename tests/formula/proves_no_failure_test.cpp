// The proof that a program cannot fail over a box, which lets sampling run
// on two threads: what it proves, what it declines, and that whatever it
// proves really holds at every lattice point.
#include "formula/proves_no_failure.h"

#include <gtest/gtest.h>

#include <random>

#include "formula/compile_postfix.h"
#include "formula/default_formula.h"
#include "formula/evaluate_postfix.h"

namespace isoshade {
namespace {

constexpr ValueRange kDefault{-1.1, 1.1};

bool Proves(const char* formula, ValueRange x = kDefault, ValueRange y = kDefault,
            ValueRange z = kDefault) {
  PostfixProgram program;
  EXPECT_EQ(CompilePostfix(formula, program), "") << formula;
  return ProvesNoFailure(program, FormulaParameters(), x, y, z);
}

TEST(ProvesNoFailure, ProvesFormulasThatCannotFail) {
  for (const char* formula : {
           kDefaultFormula,
           "x^2+y^2+z^2-1",
           "sin(3*x)+cos(3*y)+z",
           "sqrt(x^2+y^2)-z",  // a sum of squares is never below zero
           "1/(x^2+1)+ln(y^2+1)",
           "exp(x)*arctan(y)+abs(z)^3",
           "arcsin(y/2)+arccos(sin(x))",
           "x^0.5+z",  // not on this box, see below
           "(x+2)^(-3)+(y+2)^0.5+fa(3)*z^0",
           "k+n+r+s+t",
       }) {
    SCOPED_TRACE(formula);
    const bool onBox = std::string_view(formula) != "x^0.5+z";
    EXPECT_EQ(Proves(formula), onBox);
  }
  EXPECT_TRUE(Proves("x^0.5+z", {0.5, 2.0}));
}

TEST(ProvesNoFailure, DeclinesWhatMayFailOrCannotBeBounded) {
  for (const char* formula : {
           "1/x",            // the divisor passes zero
           "ln(x)",          // not above the threshold everywhere
           "sqrt(x)",        // negative arguments
           "x*x-sqrt(x*x)",  // a product of one value with itself is not seen as a square
           "arcsin(x)",      // beyond 1
           "tan(x)",         // not bounded here
           "x^y",            // a varying exponent
           "x^(-1)",         // a base through zero
           "fa(x)",          // a varying factorial
           "exp(1000*x)",    // overflows
           "x*10^100*10^100*10^100",
           "2x",  // fails everywhere
           "x+",
           "1/0",
       }) {
    SCOPED_TRACE(formula);
    PostfixProgram program;
    if (!CompilePostfix(formula, program).empty()) continue;
    EXPECT_FALSE(ProvesNoFailure(program, FormulaParameters(), kDefault, kDefault, kDefault));
  }
}

// Wherever a proof is given, no lattice point of the box fails, including
// boxes that bring the tests of the language close to their limits.
TEST(ProvesNoFailure, WhatItProvesHoldsAtEveryLatticePoint) {
  const struct {
    const char* Formula;
    ValueRange Box;
    bool Proved;
  } cases[] = {
      {"1/(x-1.2)+ln(x+1.1000000000001)", kDefault, true},
      {"1/(x-1.2)+ln(x+1.1000000000000015)", kDefault, false},  // too close to call
      {"x^(-7)+sqrt(x)+ln(x)", {1e-5, 3.0}, true},
      {"(x-0.3)^64*10^20+x^(-64)", {0.01, 1.1}, true},
      {"arcsin(x)+arccos(-x)", {-0.999999, 0.999999}, true},
      {"exp(x)^2", {-300, 150}, true},
      {"x^0.3+x^(-0.3)", {2e-15, 1e100}, true},
      {"sqrt(x^2*y^2-z^4+z^4)", kDefault, false},  // a difference is not seen as >= 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Formula);
    PostfixProgram program;
    ASSERT_EQ(CompilePostfix(c.Formula, program), "");
    ASSERT_EQ(ProvesNoFailure(program, FormulaParameters(), c.Box, c.Box, c.Box), c.Proved);
    if (!c.Proved) continue;
    Vector3D point;
    const int steps = 40;
    const double step = (c.Box.High - c.Box.Low) / steps;
    for (int i = 0; i <= steps; ++i) {
      for (int j = 0; j <= steps; j += 4) {
        point.X = i == steps ? c.Box.High : c.Box.Low + i * step;
        point.Y = j == steps ? c.Box.High : c.Box.Low + j * step;
        point.Z = c.Box.Low + ((i + j) % (steps + 1)) * step;
        const Evaluation e = EvaluatePostfix(program, FormulaParameters(), point);
        ASSERT_EQ(e.Message, "") << point.X << ", " << point.Y;
      }
    }
  }
}

// The range BoundsOverBox gives holds every value the evaluator gives in the
// box, over random small boxes (as the streamed export bounds its blocks)
// and random points in them; and it answers exactly when the proof does.
TEST(BoundsOverBox, HoldsEveryValueInTheBox) {
  std::mt19937_64 random(15);
  std::uniform_real_distribution<double> corner(-1.1, 1.0);
  std::uniform_real_distribution<double> width(1e-4, 0.3);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (const char* formula : {
           kDefaultFormula,
           "x^2+y^2+z^2-1",
           "sin(3*x)*cos(3*y)+z",
           "(x^2+y^2-0.25)^2+z^2-0.0004",
           "exp(x)*arctan(y)-abs(z)^3",
           "1/(x^2+1)-ln(y^2+2)+sqrt(z^2+1)",
           "-x",
           "7",
       }) {
    SCOPED_TRACE(formula);
    PostfixProgram program;
    ASSERT_EQ(CompilePostfix(formula, program), "");
    for (int box = 0; box < 300; ++box) {
      ValueRange r[3];
      for (ValueRange& axis : r) {
        axis.Low = corner(random);
        axis.High = axis.Low + width(random);
      }
      ValueRange value;
      const bool bounded = BoundsOverBox(program, FormulaParameters(), r[0], r[1], r[2], value);
      ASSERT_EQ(bounded, ProvesNoFailure(program, FormulaParameters(), r[0], r[1], r[2]));
      ASSERT_TRUE(bounded);
      ASSERT_LE(value.Low, value.High);
      Vector3D point;
      for (int n = 0; n < 20; ++n) {
        point.X = r[0].Low + unit(random) * (r[0].High - r[0].Low);
        point.Y = r[1].Low + unit(random) * (r[1].High - r[1].Low);
        point.Z = n == 0   ? r[2].Low
                  : n == 1 ? r[2].High
                           : r[2].Low + unit(random) * (r[2].High - r[2].Low);
        const Evaluation e = EvaluatePostfix(program, FormulaParameters(), point);
        ASSERT_EQ(e.Message, "");
        ASSERT_GE(e.Value, value.Low);
        ASSERT_LE(e.Value, value.High);
      }
    }
  }
  // Where the proof fails, so does the bound.
  PostfixProgram program;
  ASSERT_EQ(CompilePostfix("ln(x)", program), "");
  ValueRange value{5, 6};
  EXPECT_FALSE(BoundsOverBox(program, FormulaParameters(), {-1, 1}, {0, 1}, {0, 1}, value));
  EXPECT_EQ(value.Low, 5);
}

}  // namespace
}  // namespace isoshade
