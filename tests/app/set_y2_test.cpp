/*
 * Checks the formatting of a double to two decimals and, built on the same rounding, the upper
 * window bound worked out from three panel texts and the picture size. SetY2 gives its answer
 * twice: the returned text is rounded for display, while the bound stored in the ViewState keeps
 * its full value. Two tables drive the parameterised tests, and the remaining tests cover very
 * long numbers, the stored bounds and a picture that is not square.
 */
#include "app/set_y2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace isoshade {
namespace {

struct FixedCase {
  double value;
  const char* text;
};

class FormatFixed2Test : public testing::TestWithParam<FixedCase> {};

// The double's exact binary value decides the rounding, not the decimal literal: 0.125 is a true
// half and goes up to 0.13. A negative value that rounds to zero loses its sign, so -0.001 gives
// 0.00.
TEST_P(FormatFixed2Test, RoundsHalvesAwayFromZeroOnTheExactValue) {
  EXPECT_EQ(FormatFixed2(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatFixed2Test,
    testing::Values(FixedCase{1.5, "1.50"}, FixedCase{-0.25, "-0.25"}, FixedCase{0.125, "0.13"},
                    FixedCase{-0.125, "-0.13"}, FixedCase{0.375, "0.38"}, FixedCase{2.0, "2.00"},
                    FixedCase{0.0, "0.00"},
                    // 2.675 and 1.005 lie just below their halves as doubles.
                    FixedCase{2.675, "2.67"}, FixedCase{1.005, "1.00"},
                    // 999.995 lies just above: the carry runs through every digit.
                    FixedCase{999.995, "1000.00"}, FixedCase{9.999, "10.00"},
                    FixedCase{-0.001, "0.00"}, FixedCase{1e20, "100000000000000000000.00"},
                    FixedCase{5e-324, "0.00"},
                    FixedCase{std::numeric_limits<double>::infinity(), "INF"},
                    FixedCase{-std::numeric_limits<double>::infinity(), "-INF"},
                    FixedCase{std::nan(""), "NAN"}));

TEST(FormatFixed2, LargestDoubleKeepsEveryIntegerDigit) {
  const std::string text = FormatFixed2(std::numeric_limits<double>::max());
  // The largest double is about 1.8e308, which has 309 integer digits; the point and two decimals
  // add three.
  EXPECT_EQ(text.size(), 309u + 3u);
  EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

struct Y2Case {
  const char* x1;
  const char* x2;
  const char* y1;
  const char* text;
  // Kept apart from the text because it is not rounded: x from 0 to 1.2345 shows 1.23 but stores
  // 1.2345.
  double winY2;
};

class SetY2Test : public testing::TestWithParam<Y2Case> {};

TEST_P(SetY2Test, KeepsThePicturesAspect) {
  const Y2Case& c = GetParam();
  ViewState view;
  EXPECT_EQ(SetY2(view, c.x1, c.x2, c.y1, 500, 500), c.text);
  EXPECT_DOUBLE_EQ(view.WinY2, c.winY2);
}

INSTANTIATE_TEST_SUITE_P(PanelCases, SetY2Test,
                         testing::Values(Y2Case{"-1.5", "1.5", "-1.5", "1.50", 1.5},
                                         Y2Case{"-2", "1", "-1", "2.00", 2.0},
                                         Y2Case{"0", "1.2345", "0", "1.23", 1.2345},
                                         // Malformed texts are used as read: '1.5x' is 15.
                                         Y2Case{"0", "1.5x", "0", "15.00", 15.0}));

TEST(SetY2, StoresTheThreeBoundsWithoutNarrowing) {
  ViewState view;
  SetY2(view, "-1.1", "1.1", "0.1", 500, 500);
  EXPECT_EQ(view.WinX1, -1.1);  // the narrowed bound would be -1.1000000000003638
  EXPECT_EQ(view.WinX2, 1.1);
  EXPECT_EQ(view.WinY1, 0.1);
}

// The vertical range is the horizontal one times height over width: 1 + (2 - 0) * 200 / 400 = 2.
TEST(SetY2, NonSquarePictureScalesTheVerticalRange) {
  ViewState view;
  EXPECT_EQ(SetY2(view, "0", "2", "1", 400, 200), "2.00");
}

}  // namespace
}  // namespace isoshade
