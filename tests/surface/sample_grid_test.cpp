#include "surface/sample_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "base/messages.h"
#include "formula/default_formula.h"
#include "surface/cube_corner.h"
#include "surface/extract_triangles.h"
#include "surface/grid_limits.h"
#include "surface/set_grid_step.h"
#include "surface/triangle_table.h"
#include "surface_test_support.h"

namespace isoshade {
namespace {

using test::BoxSettings;
using test::DefaultBox;
using test::kDefaultBound;

class SampleGridTest : public ::testing::Test {
 protected:
  std::unique_ptr<ValueGrid> grid_ = std::make_unique<ValueGrid>();
  ViewState state_;
};

TEST(SetGridStep, OneStepFromTheWidestRange) {
  struct Case {
    RenderSettings Settings;
    double Step;
  };
  const Case cases[] = {
      {DefaultBox("x"), (kDefaultBound - -kDefaultBound) / 24},
      {BoxSettings("x", -1, 1, -0.5, 0.3, -0.5, 0.3, 17), 0.125},
      {BoxSettings("x", 0, 1, -2, 2, 0, 3, 5), 1.0},  // y widest
      {BoxSettings("x", 0, 1, 0, 2, 0, 3, 4), 1.0},   // z widest
      {BoxSettings("x", 0, 4, 0, 4, 1, 2, 5), 1.0},   // x and y equal
  };
  for (const Case& c : cases) {
    ViewState state;
    SetGridStep(c.Settings, state);
    EXPECT_EQ(state.StepX, c.Step);
    EXPECT_EQ(state.StepY, c.Step);
    EXPECT_EQ(state.StepZ, c.Step);
  }
  EXPECT_NEAR(cases[0].Step, 0.0917, 1e-4);
}

TEST(CheckGridSettings, RefusesWhatTheGridCannotSample) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* What;
    RenderSettings Settings;
    std::string_view Message;
  };
  const Case cases[] = {
      {"defaults", DefaultBox("x"), ""},
      {"101 points", DefaultBox("x", 101), ""},
      {"2 points", BoxSettings("x", 0, 1, 0, 1, 0, 1, 2), ""},
      {"1 point", DefaultBox("x", 1), msg::kBadNodalPoints},
      {"0 points", DefaultBox("x", 0), msg::kBadNodalPoints},
      {"negative", DefaultBox("x", -4), msg::kBadNodalPoints},
      {"102 points", DefaultBox("x", 102), msg::kBadNodalPoints},
      {"int min", DefaultBox("x", std::numeric_limits<int>::min()), msg::kBadNodalPoints},
      {"int max", DefaultBox("x", std::numeric_limits<int>::max()), msg::kBadNodalPoints},
      {"upper below lower", BoxSettings("x", -1, 1, 1, -1, -1, 1, 25), msg::kBadDefinitionSet},
      {"all ranges zero", BoxSettings("x", 1, 1, 1, 1, 1, 1, 25), msg::kBadDefinitionSet},
      {"all ranges negative", BoxSettings("x", 1, 0, 1, 0, 1, 0, 25), msg::kBadDefinitionSet},
      {"range below one step", BoxSettings("x", -1, 1, 0, 0.1, -1, 1, 11), msg::kBadDefinitionSet},
      {"infinite bound", BoxSettings("x", -1, inf, -1, 1, -1, 1, 25), msg::kBadDefinitionSet},
      {"NaN bound", BoxSettings("x", -1, 1, nan, 1, -1, 1, 25), msg::kBadDefinitionSet},
      {"range overflows", BoxSettings("x", -1e308, 1e308, -1, 1, -1, 1, 25),
       msg::kBadDefinitionSet},
      {"step lost in the bounds",
       BoxSettings("x", 1e15, 1e15 + 1e-3, 1e15, 1e15 + 1e-3, 1e15, 1e15 + 1e-3, 25),
       msg::kBadDefinitionSet},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckGridSettings(c.Settings), c.Message) << c.What;
  }
}

TEST(CountAxisPoints, TakesTheBoundWhenTheAccumulatedCoordinateMeetsIt) {
  EXPECT_EQ(CountAxisPoints(-1, 1, 0.125), 17);
  EXPECT_EQ(CountAxisPoints(-0.5, 0.3, 0.125), 7);  // 0.25 is the last coordinate
  EXPECT_EQ(CountAxisPoints(0, 1, 0.25), 5);        // 1.0 equals the bound: taken
  EXPECT_EQ(CountAxisPoints(0, 0.9999, 0.25), 4);
  EXPECT_EQ(CountAxisPoints(1, 0, 0.25), 1);
  EXPECT_EQ(CountAxisPoints(0, 1, 0.0), kGridMaxPoints + 1);
  EXPECT_EQ(CountAxisPoints(0, 1, -1.0), kGridMaxPoints + 1);
}

TEST_F(SampleGridTest, DefaultBoxTakes25PointsPerAxis) {
  ASSERT_EQ(test::Sample(DefaultBox("x+2*y+4*z"), state_, *grid_), "");
  EXPECT_EQ(grid_->GridCountX, 23);
  EXPECT_EQ(grid_->GridCountY, 23);
  EXPECT_EQ(grid_->GridCountZ, 23);
  EXPECT_EQ(grid_->At(24, 24, 24), 7 * kDefaultBound);
}

TEST_F(SampleGridTest, CoordinatesAreARunningSumOfTheStep) {
  // With the step 0.1 the running sum drifts below index * step from the
  // eighth point on; the grid holds the running sum, and the last point,
  // 0.9999999999999999, is still inside the bound.
  const RenderSettings settings = BoxSettings("x", 0, 1, 0, 1, 0, 1, 11);
  ASSERT_EQ(test::Sample(settings, state_, *grid_), "");
  EXPECT_EQ(grid_->GridCountX, 9);
  double coordinate = 0.0;
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(grid_->At(3, i, 5), coordinate) << i;
    coordinate = coordinate + 0.1;
  }
  EXPECT_NE(grid_->At(0, 8, 0), 8 * 0.1);
  EXPECT_EQ(state_.SampleX, coordinate);  // left one step past the last point

  // Here the running sum overshoots the bound 0.7 at the ninth point, so
  // the widest axis gets one point fewer than asked for.
  ASSERT_EQ(test::Sample(BoxSettings("x", 0, 0.7, 0, 0.7, 0, 0.7, 9), state_, *grid_), "");
  EXPECT_EQ(grid_->GridCountX, 6);
}

TEST_F(SampleGridTest, NarrowerAxesGetFewerPoints) {
  const RenderSettings settings = BoxSettings("y+z", -1, 1, -0.5, 0.3, -0.5, 0.3, 17);
  ASSERT_EQ(test::Sample(settings, state_, *grid_), "");
  EXPECT_EQ(grid_->GridCountX, 15);
  EXPECT_EQ(grid_->GridCountY, 5);
  EXPECT_EQ(grid_->GridCountZ, 5);
  EXPECT_EQ(grid_->At(6, 16, 6), 0.5);  // y = z = 0.25 at the last point
  EXPECT_EQ(grid_->At(0, 0, 7), 0.0);   // never written
}

TEST_F(SampleGridTest, EvaluationMessageStopsAtTheFirstFailingPoint) {
  test::FillBlock(*grid_, 9, 9, 9, [](int, int, int) { return 77.0; });
  // z runs 0, 0.25, 0.5, ...: ln(0.3 - z) first fails at z = 0.5.
  const RenderSettings settings = BoxSettings("ln(0.3-z)", -1, 1, 0, 1, 0, 1, 9);
  EXPECT_EQ(test::Sample(settings, state_, *grid_), msg::kBadLogArgument);
  EXPECT_EQ(grid_->GridCountX, 7);  // the previous counts stay
  EXPECT_EQ(grid_->At(1, 8, 4), std::log(0.3 - 0.25));
  EXPECT_EQ(grid_->At(2, 0, 1), 77.0);  // sampling stopped before this point
}

TEST_F(SampleGridTest, RefusedSettingsSampleNothing) {
  test::FillBlock(*grid_, 3, 3, 3, [](int, int, int) { return 5.0; });
  const struct {
    RenderSettings Settings;
    std::string_view Message;
  } cases[] = {
      {DefaultBox("x", 150), msg::kBadNodalPoints},
      {BoxSettings("x", -1, 1, 0, 0.01, -1, 1, 25), msg::kBadDefinitionSet},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(test::Sample(c.Settings, state_, *grid_), c.Message);
    EXPECT_EQ(grid_->At(0, 0, 0), 5.0);
    EXPECT_EQ(grid_->GridCountX, 1);
  }
}

// Whatever step the caller left in the view state, nothing is written
// outside the grid: the points are counted with that step first.
TEST_F(SampleGridTest, AStepThatDoesNotFitTheSettingsIsRefused) {
  PostfixProgram program;
  ASSERT_EQ(CompilePostfix("x", program), "");
  const RenderSettings settings = DefaultBox("x");
  for (const double step : {0.0, -0.1, 0.001, std::numeric_limits<double>::quiet_NaN(), 5.0}) {
    state_.StepX = state_.StepY = state_.StepZ = step;
    EXPECT_EQ(SampleGrid(settings, program, state_, *grid_), msg::kBadDefinitionSet) << step;
    EXPECT_EQ(grid_->At(0, 0, 0), 0.0);
  }
}

// A second run with fewer points leaves the larger block's values beyond
// its own, and its surface does not see them: the plane x = 0.3 keeps the
// normal (step, 0, 0) up to rounding on every vertex, last layers included.
TEST_F(SampleGridTest, ASecondSmallerRunKeepsOldCellsButDoesNotUseThem) {
  ASSERT_EQ(test::Sample(DefaultBox("x^3+100*y*z", 101), state_, *grid_), "");
  const double leftover = grid_->At(50, 60, 70);

  ASSERT_EQ(test::Sample(DefaultBox("x-0.3", 13), state_, *grid_), "");
  EXPECT_EQ(grid_->GridCountX, 11);
  EXPECT_EQ(grid_->At(50, 60, 70), leftover);

  TriangleStore store;
  ExtractTriangles(*grid_, store);
  ASSERT_EQ(store.TriangleCount, 2 * 12 * 12);
  for (int n = 1; n <= store.TriangleCount; ++n) {
    for (const Vector3D& normal : store.At(n).Normal) {
      EXPECT_NEAR(normal.X, state_.StepX, 1e-12);
      EXPECT_EQ(normal.Y, 0.0);
      EXPECT_EQ(normal.Z, 0.0);
    }
  }
}

// The panel's own formula at 101 points makes more triangles than the
// store's initial 50,000: all of them are kept, as many as the table gives
// for the sampled cubes.
TEST_F(SampleGridTest, DefaultFormulaAt101PointsOutgrowsTheInitialStore) {
  ASSERT_EQ(test::Sample(DefaultBox(kDefaultFormula, 101), state_, *grid_), "");
  const int last = grid_->GridCountX;
  ASSERT_EQ(last, 99);
  long long promised = 0;
  for (int z = 0; z <= last; ++z) {
    for (int y = 0; y <= last; ++y) {
      for (int x = 0; x <= last; ++x) {
        int k = 0;
        for (int c = 0; c < kCubeCorners; ++c) {
          const int cx = x + kCornerOffset[c][0];
          const int cy = y + kCornerOffset[c][1];
          const int cz = z + kCornerOffset[c][2];
          if (grid_->At(cz, cx, cy) > 0) k |= 1 << c;
        }
        promised += kTriangleTable[static_cast<std::size_t>(k)].TriangleCount;
      }
    }
  }
  TriangleStore store;
  ExtractTriangles(*grid_, store);
  EXPECT_GT(store.TriangleCount, kInitialTriangleCapacity);
  EXPECT_EQ(store.TriangleCount, promised);
  const Triangle& final = store.At(store.TriangleCount);
  for (int m = 0; m < 3; ++m) {
    EXPECT_GE(final.Vertex[m].Z, 98.0);  // from the top layer of cubes
    EXPECT_TRUE(std::isfinite(final.Normal[m].X));
  }
}

}  // namespace
}  // namespace isoshade
