// The 2-D window's texts read as numbers, and the zoom of the mouse wheel:
// the point under the pointer stays, the window's width keeps to its
// limits.
#include "app/fit_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace isoshade {
namespace {

TEST(ReadWindow, ReadsTheBoundsOrLeavesTheWindowAlone) {
  Window2D window{7, 8, 9, 10};
  ASSERT_TRUE(ReadWindowCorner(" -1.5", "2e0", ".25", window));
  EXPECT_EQ(window.X1, -1.5);
  EXPECT_EQ(window.X2, 2.0);
  EXPECT_EQ(window.Y1, 0.25);
  EXPECT_EQ(window.Y2, 10.0);  // follows from the others; not read

  for (const char* bad : {"1,5", "", "abc", "1e", "--1"}) {
    SCOPED_TRACE(bad);
    Window2D kept{7, 8, 9, 10};
    EXPECT_FALSE(ReadWindowCorner("0", bad, "0", kept));
    EXPECT_FALSE(ReadWindow("0", "1", "0", bad, kept));
    EXPECT_EQ(kept.X1, 7.0);
    EXPECT_EQ(kept.X2, 8.0);
  }

  ASSERT_TRUE(ReadWindow("-2", "2", "-1", "3.5", window));
  EXPECT_EQ(window.Y2, 3.5);
  // No width: the same number in two spellings.
  EXPECT_FALSE(ReadWindow("1", "1.0", "0", "1", window));
  // Compared as read, in the extended real: these differ there, and only
  // the cast to double makes them one.
  ASSERT_TRUE(ReadWindow("1", "1.0000000000000000001", "0", "1", window));
  EXPECT_EQ(window.X1, window.X2);
  // As the panel reads a number: out of a double's range is an infinity.
  ASSERT_TRUE(ReadWindowCorner("1e400", "1", "0", window));
  EXPECT_TRUE(std::isinf(window.X1));
}

TEST(ZoomWindow, KeepsThePointUnderThePointer) {
  const Window2D square{-1, 1, -1, 1};
  const ZoomResult in = ZoomWindow(square, 250, 250, 500, 500, 1);
  ASSERT_TRUE(in.WithinLimits);
  EXPECT_DOUBLE_EQ(in.Window.X1, -0.8);
  EXPECT_DOUBLE_EQ(in.Window.X2, 0.8);
  EXPECT_DOUBLE_EQ(in.Window.Y1, -0.8);
  EXPECT_DOUBLE_EQ(in.Window.Y2, 0.8);

  // The top left corner (x1, y2) stays put; two notches out scale by 1.25².
  const ZoomResult out = ZoomWindow(square, 0, 0, 500, 500, -2);
  ASSERT_TRUE(out.WithinLimits);
  EXPECT_EQ(out.Window.X1, -1.0);
  EXPECT_EQ(out.Window.Y2, 1.0);
  EXPECT_DOUBLE_EQ(out.Window.X2, -1.0 + 2 * 1.5625);
  EXPECT_DOUBLE_EQ(out.Window.Y1, 1.0 - 2 * 1.5625);

  // A wide picture: the pointer's pixel maps to the same plane point before
  // and after.
  const Window2D wide{-3, 5, -1, 2};
  const ZoomResult zoomed = ZoomWindow(wide, 640, 90, 800, 300, 3);
  ASSERT_TRUE(zoomed.WithinLimits);
  const auto planeX = [](const Window2D& w) { return w.X1 + (w.X2 - w.X1) * (640 / 800.0); };
  const auto planeY = [](const Window2D& w) { return w.Y2 - (w.Y2 - w.Y1) * (90 / 300.0); };
  EXPECT_NEAR(planeX(zoomed.Window), planeX(wide), 1e-12);
  EXPECT_NEAR(planeY(zoomed.Window), planeY(wide), 1e-12);
}

TEST(ZoomWindow, RefusesWindowsPastItsLimits) {
  // 0.12 wide: one notch in would make it 0.096, narrower than 0.1.
  EXPECT_FALSE(ZoomWindow({0, 0.12, 0, 0.12}, 10, 10, 500, 500, 1).WithinLimits);
  EXPECT_TRUE(ZoomWindow({0, 0.13, 0, 0.13}, 10, 10, 500, 500, 1).WithinLimits);
  EXPECT_FALSE(ZoomWindow({0, 9e5, 0, 9e5}, 10, 10, 500, 500, -1).WithinLimits);
  EXPECT_TRUE(ZoomWindow({0, 7e5, 0, 7e5}, 10, 10, 500, 500, -1).WithinLimits);
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(ZoomWindow({-inf, inf, 0, 1}, 10, 10, 500, 500, 1).WithinLimits);
  EXPECT_FALSE(ZoomWindow({0, std::nan(""), 0, 1}, 10, 10, 500, 500, 1).WithinLimits);
  // Outside the limits already, a notch towards them is refused too.
  EXPECT_FALSE(ZoomWindow({0, 0.05, 0, 0.05}, 10, 10, 500, 500, -1).WithinLimits);
}

TEST(RefitWindow, FromASquareIsRendersFitAndSizesComeBackClean) {
  // From a square picture: FitSquareWindow itself, bit for bit.
  const int sizes[][2] = {{320, 200}, {200, 320}, {1000, 700}, {501, 499}, {1000, 1000}};
  for (const auto& size : sizes) {
    const Window2D refit = RefitWindow(Window2D{-1.5, 1.5, -1.5, 1.5}, 500, 500, size[0], size[1]);
    const Window2D fit = FitSquareWindow(-1.5, 1.5, -1.5, size[0], size[1]);
    EXPECT_EQ(refit.X1, fit.X1);
    EXPECT_EQ(refit.X2, fit.X2);
    EXPECT_EQ(refit.Y1, fit.Y1);
    EXPECT_EQ(refit.Y2, fit.Y2);
  }
  // Through several sizes and back to the square: the same texts.
  const struct {
    int Width;
    int Height;
    const char* X1;
    const char* X2;
    const char* Y1;
  } steps[] = {{320, 200, "-2.4", "2.4", "-1.5"},
               {200, 320, "-1.5", "1.5", "-2.4"},
               {1000, 700, "-2.142857143", "2.142857143", "-1.5"},
               {700, 1000, "-1.5", "1.5", "-2.142857143"},
               {500, 500, "-1.5", "1.5", "-1.5"}};
  Window2D window{-1.5, 1.5, -1.5, 1.5};
  int width = 500;
  int height = 500;
  for (const auto& step : steps) {
    SCOPED_TRACE(std::to_string(step.Width) + "x" + std::to_string(step.Height));
    const Window2D refit = RefitWindow(window, width, height, step.Width, step.Height);
    EXPECT_EQ(BoundText(refit.X1), step.X1);
    EXPECT_EQ(BoundText(refit.X2), step.X2);
    EXPECT_EQ(BoundText(refit.Y1), step.Y1);
    // The panel goes on from its texts.
    ASSERT_TRUE(
        ReadWindowCorner(BoundText(refit.X1), BoundText(refit.X2), BoundText(refit.Y1), window));
    width = step.Width;
    height = step.Height;
  }
}

}  // namespace
}  // namespace isoshade
