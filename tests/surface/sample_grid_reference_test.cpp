// SampleGrid against SampleGridReference, the plain point-by-point loops it
// must match: the whole grid (cells outside the sampled block and after a
// failing point included), the counts, the sample point left in the view
// state and the message, bit for bit.
#include "surface/sample_grid_reference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "formula/default_formula.h"
#include "surface/sample_grid.h"
#include "surface_test_support.h"

namespace isoshade {
namespace {

using test::BoxSettings;
using test::DefaultBox;

struct Scene {
  RenderSettings Settings;
  double ParamK = 0.0;  // nothing sets the parameters, but they are read
};

class SampleGridEqualityTest : public testing::Test {
 protected:
  // Samples the scene both ways into grids that hold the same earlier
  // contents, and compares everything either leaves behind.
  void ExpectSameSampling(const Scene& scene) {
    SCOPED_TRACE(scene.Settings.Formula + " at " + std::to_string(scene.Settings.NodalPoints));
    for (std::size_t n = 0; n < fast_->Cells.size(); ++n) {
      fast_->Cells[n] = reference_->Cells[n] = 0.5 + static_cast<double>(n % 977);
    }
    fast_->GridCountX = reference_->GridCountX = 7;
    ViewState fastState;
    fastState.ParamK = scene.ParamK;
    SetGridStep(scene.Settings, fastState);
    ViewState referenceState = fastState;

    PostfixProgram program;
    ASSERT_EQ(CompilePostfix(scene.Settings.Formula, program), "");
    const std::string_view fast = SampleGrid(scene.Settings, program, fastState, *fast_);
    const std::string_view reference =
        SampleGridReference(scene.Settings, program, referenceState, *reference_);

    EXPECT_EQ(fast, reference);
    EXPECT_EQ(std::memcmp(fast_->Cells.data(), reference_->Cells.data(),
                          fast_->Cells.size() * sizeof(double)),
              0);
    EXPECT_EQ(fast_->GridCountX, reference_->GridCountX);
    EXPECT_EQ(fast_->GridCountY, reference_->GridCountY);
    EXPECT_EQ(fast_->GridCountZ, reference_->GridCountZ);
    EXPECT_EQ(std::memcmp(&fastState.SampleX, &referenceState.SampleX, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&fastState.SampleY, &referenceState.SampleY, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&fastState.SampleZ, &referenceState.SampleZ, sizeof(double)), 0);
  }

  std::unique_ptr<ValueGrid> fast_ = std::make_unique<ValueGrid>();
  std::unique_ptr<ValueGrid> reference_ = std::make_unique<ValueGrid>();
};

TEST_F(SampleGridEqualityTest, FormulasThatSucceedEverywhere) {
  const char* formulas[] = {
      kDefaultFormula,
      "x^2+y^2+z^2-1",
      "sin(3*x)+cos(3*y)+z",
      "x^70+y^65-z^3+y^(-3)*0",  // large whole exponents, point by point
      "arccos(y/2)+tan(x*y)-fa(3)*z",
      "abs(y)-0.5+sqr(x)+sqrt(z+2)",
      "k+n+r+s+t+x*y-z",
      "x*z",  // nothing varies along a row
      "y",
  };
  for (const char* formula : formulas) {
    for (const int points : {2, 3, 25, 51}) {
      ExpectSameSampling({DefaultBox(formula, points)});
    }
  }
  ExpectSameSampling({DefaultBox("k*x+y-z", 25), 0.75});
}

// The first failing point in z, x, y order gives the message; the points
// before it hold their values, the failing point what the evaluator gave
// there, and every point after it the grid's earlier contents.
TEST_F(SampleGridEqualityTest, FormulasThatFailPartWay) {
  const char* formulas[] = {
      "ln(1.05-z*y)",             // a late layer, near the end of a row
      "ln(x*y+1.5+z)",            // the first row, part-way along
      "sqrt(0.2-y)",              // every row, part-way along
      "ln(0.3-z)",                // a whole layer at once
      "(y+z+2.2)*10^154*10^154",  // overflow, found in the last item
      "10^(300*z)",               // overflow in a late layer
      "y^(-65)+x",                // a base that rounds to almost zero
      "1/(x-y)",                  // x and y meet exactly on the diagonal
      "arcsin(z+x*y)",            // beyond 1 part-way
      "fa(y+1.1)",                // not whole
      "ln(x)",                    // the very first point
      "2x",                       // two values left, at every point
      "x+",                       // an operand missing, at every point
  };
  for (const char* formula : formulas) {
    for (const int points : {2, 3, 25, 51}) {
      ExpectSameSampling({DefaultBox(formula, points)});
    }
  }
}

TEST_F(SampleGridEqualityTest, BoxesOfEveryShape) {
  const Scene scenes[] = {
      {BoxSettings(kDefaultFormula, -1, 1, -0.5, 0.3, -0.5, 0.3, 17)},
      {BoxSettings("ln(0.3-z)", -1, 1, 0, 1, 0, 1, 9)},
      {BoxSettings("x+2*y+4*z", 0, 1, 0, 1, 0, 1, 11)},
      {BoxSettings("x-y*z", 0, 0.7, 0, 0.7, 0, 0.7, 9)},
      {BoxSettings("x^2-y", -3, 2, -0.2, 0.1, -1, 1, 101)},
      {BoxSettings("x", -1, 1, 0, 0.01, -1, 1, 25)},  // refused settings
  };
  for (const Scene& scene : scenes) ExpectSameSampling(scene);
}

// At the finest grid: the two-thread path for a formula proved safe, and
// the one-thread path for those that are not (one of them failing late).
TEST_F(SampleGridEqualityTest, TheFinestGrid) {
  for (const char* formula : {kDefaultFormula, "tan(x*y*z)+y", "ln(1.05-z*y)"}) {
    ExpectSameSampling({DefaultBox(formula, 101)});
  }
}

}  // namespace
}  // namespace isoshade
