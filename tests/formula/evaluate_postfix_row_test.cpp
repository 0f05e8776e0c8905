// The row evaluator against EvaluatePostfix, the point-by-point evaluator it
// must match bit for bit: every formula, every row, either the same values
// at every point or a refusal exactly when some point of the row fails.
#include "formula/evaluate_postfix_row.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "formula/compile_postfix.h"
#include "formula/default_formula.h"
#include "formula/evaluate_postfix.h"

namespace isoshade {
namespace {

// y values that put the tests of the language on edge: zero of both
// signs, values just either side of the 1e-15 threshold, whole and
// half-whole numbers, 1 and -1 for arcsin and arccos, and large ones.
std::vector<double> EdgeRow() {
  return {-1.1, -1.0, -0.5, -1e-15, -0.0, 0.0,  9e-16, 1e-15, 1.1e-15, 0.3,    0.5,   1.0,
          1.1,  2.0,  2.5,  3.0,    12.0, 13.0, 40.0,  1e10,  -1e10,   1e-300, 5e-324};
}

// A lattice row as sampling makes it: a running sum of the step.
std::vector<double> LatticeRow(double from, double step, int points) {
  std::vector<double> ys;
  double y = from;
  for (int j = 0; j < points; ++j) {
    ys.push_back(y);
    y = y + step;
  }
  return ys;
}

class EvaluatePostfixRowTest : public testing::Test {
 protected:
  // Runs the row and each point; checks they agree. Returns whether the
  // row was evaluated as a whole.
  bool Agree(const PostfixProgram& program, const FormulaParameters& state, double x, double z,
             const std::vector<double>& ys) {
    RowProgram rows;
    EXPECT_TRUE(PrepareRowProgram(program, rows));
    std::vector<double> out(ys.size(), 777.0);
    const bool whole = EvaluatePostfixRow(rows, state, x, z, ys.data(), static_cast<int>(ys.size()),
                                          out.data(), *scratch_);
    bool anyFails = false;
    for (std::size_t j = 0; j < ys.size(); ++j) {
      const Evaluation expected = EvaluatePostfix(program, state, Vector3D{x, ys[j], z});
      if (!expected.Message.empty()) {
        anyFails = true;
      } else if (whole) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(out[j]),
                  std::bit_cast<std::uint64_t>(expected.Value))
            << "y = " << ys[j] << ": " << out[j] << " against " << expected.Value;
      }
    }
    EXPECT_EQ(whole, !anyFails);
    if (!whole) {
      for (const double v : out) EXPECT_EQ(v, 777.0);  // a refused row writes nothing
    }
    return whole;
  }

  std::unique_ptr<RowScratch> scratch_ = std::make_unique<RowScratch>();
};

TEST_F(EvaluatePostfixRowTest, MatchesThePointEvaluatorOnEveryFormula) {
  const char* formulas[] = {
      kDefaultFormula,
      "y",
      "x*z-1",  // nothing varies along the row
      "y^0+0^y+y^1+y^3-y^(-1)+y^(-4)+2^y",
      "x^70+y^65-z^3+y^64-y^(-64)+y^(-65)",
      "y^3000+y^5000-y^(-5000)",
      "y^0.5+y^(-0.5)+(-y)^1.5",
      "x^y+y^x",
      "1/y+x/y+y/3+y/x",
      "sin(y)+cos(x*y)+tan(y)+arctan(y)+exp(y)",
      "ln(y)+ln(-y)+sqrt(y)+sqrt(-y)",
      "arcsin(y)+arccos(y)+arcsin(x)-arccos(z)",
      "fa(y)+fa(x)",
      "abs(y)+sqr(y)-(-y)",
      "k+n+r+s+t+y*k",
      "exp(y*1000)",
      "(y*10^200)*10^200-x",
      "abs(y*10^200*10^200)",
      "-(y*10^200)^2",
      "sqr(y*10^160)",
      "1/(y*10^200*10^200)",
      "(y+2)*10^154*10^154",
      "y*10^308+y*10^308",
      "2x",
      "y*(x",
  };
  FormulaParameters state;
  state.K = 0.25;  // nothing sets the parameters, but they are read
  for (const char* formula : formulas) {
    SCOPED_TRACE(formula);
    PostfixProgram program;
    if (!CompilePostfix(formula, program).empty()) continue;  // not a program
    RowProgram rows;
    if (!PrepareRowProgram(program, rows)) {
      // Programs refused for rows fail at every point.
      EXPECT_NE(EvaluatePostfix(program, state, Vector3D{}).Message, "");
      continue;
    }
    for (const double x : {-1.1, 0.0, 0.5, 2.0, -3.0}) {
      for (const double z : {-0.7, 0.0, 1.0, 12.0}) {
        Agree(program, state, x, z, EdgeRow());
        Agree(program, state, x, z, LatticeRow(-1.1, 2.2 / 100, 101));
        Agree(program, state, x, z, {0.25});
      }
    }
  }
}

// A failure anywhere in the row refuses it, whether the failing point is
// first, last or in the middle, and whatever its message.
TEST_F(EvaluatePostfixRowTest, RefusesTheRowWhenAnyPointFails) {
  const struct {
    const char* Formula;
    std::vector<double> Ys;
  } cases[] = {
      {"1/y", {1, 2, 0, 3}},
      {"1/y", {0, 1, 2}},
      {"1/y", {1, 2, 1e-16}},
      {"ln(y)", {1, 2, 3, -1}},
      {"sqrt(y)", {-1e-300, 1, 2}},
      {"y^(-2)", {1, 0.5, 1e-16}},
      {"y^0.5", {1, 0, 2}},
      {"fa(y)", {1, 2, 2.5}},
      {"fa(y)", {12, 13}},
      {"arcsin(y)", {0, 1, 1.0000000000000002}},
      {"tan(y)", {0, 1.5707963267948966}},
      {"exp(y)", {1, 710}},
      {"y*y*y*y*y", {1, 2, 1e62}},
      {"y^2", {1e155, 1}},
  };
  const FormulaParameters state;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Formula);
    PostfixProgram program;
    ASSERT_EQ(CompilePostfix(c.Formula, program), "");
    EXPECT_FALSE(Agree(program, state, 0.0, 0.0, c.Ys));
  }
}

TEST_F(EvaluatePostfixRowTest, ProgramsThatFailEverywhereAreLeftToThePointEvaluator) {
  for (const char* formula : {"x+", "*x", "()", "sin()", "2x", "pi(2)", "-"}) {
    SCOPED_TRACE(formula);
    PostfixProgram program;
    ASSERT_EQ(CompilePostfix(formula, program), "");
    RowProgram rows;
    EXPECT_FALSE(PrepareRowProgram(program, rows));
    EXPECT_EQ(rows.StepCount, 0);
    const double ys[] = {1.0};
    double out = 0.0;
    EXPECT_FALSE(EvaluatePostfixRow(rows, FormulaParameters(), 0.0, 0.0, ys, 1, &out, *scratch_));
  }
  // A number that is not finite, which the compiler never makes: the
  // point evaluator's treatment of it is kept by not running it by rows.
  PostfixProgram program;
  program[0] = PostfixItem{'$', std::numeric_limits<double>::infinity()};
  program[1] = PostfixItem{'Y', 0.0};
  program[2] = PostfixItem{'*', 0.0};
  RowProgram rows;
  EXPECT_FALSE(PrepareRowProgram(program, rows));
  // Nor a code no compiled program holds, nor a program without its end.
  program[0] = PostfixItem{'Q', 0.0};
  EXPECT_FALSE(PrepareRowProgram(program, rows));
  for (PostfixItem& item : program) item = PostfixItem{'Y', 0.0};
  EXPECT_FALSE(PrepareRowProgram(program, rows));
}

TEST_F(EvaluatePostfixRowTest, RowsLongerThanTheGridAreRefused) {
  PostfixProgram program;
  ASSERT_EQ(CompilePostfix("y", program), "");
  RowProgram rows;
  ASSERT_TRUE(PrepareRowProgram(program, rows));
  std::vector<double> ys(kMaxRowPoints + 1, 1.0);
  std::vector<double> out(ys.size());
  EXPECT_FALSE(EvaluatePostfixRow(rows, FormulaParameters(), 0, 0, ys.data(), kMaxRowPoints + 1,
                                  out.data(), *scratch_));
  EXPECT_TRUE(EvaluatePostfixRow(rows, FormulaParameters(), 0, 0, ys.data(), kMaxRowPoints,
                                 out.data(), *scratch_));
}

}  // namespace
}  // namespace isoshade
