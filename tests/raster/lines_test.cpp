#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "raster/mark_line.h"
#include "raster/shade_line.h"
#include "raster_test_support.h"

namespace isoshade {
namespace {

using test::kWhite;
using test::PixelAt;
using test::PixelsOtherThan;

bool RowMajorLess(const PixelPoint& a, const PixelPoint& b) {
  return a.Y != b.Y ? a.Y < b.Y : a.X < b.X;
}

std::vector<PixelPoint> Sorted(std::vector<PixelPoint> pixels) {
  std::sort(pixels.begin(), pixels.end(), RowMajorLess);
  return pixels;
}

// The pixels a line must have, from the closed form rather than by
// stepping: the line starts at the end with the smaller column (at P1 when
// the columns are equal); step k along the major axis puts the minor
// coordinate at k * difference / n rounded to nearest, an exact half staying
// toward the start. Returned in order from P1 to P2.
std::vector<PixelPoint> ReferenceLine(PixelPoint p1, PixelPoint p2) {
  const bool swapped = p2.X < p1.X;
  const PixelPoint start = swapped ? p2 : p1;
  const PixelPoint end = swapped ? p1 : p2;
  const int dx = end.X - start.X;
  const int dy = end.Y - start.Y;
  const int n = std::max(dx, std::abs(dy));
  std::vector<PixelPoint> pixels;
  for (int k = 0; k <= n; ++k) {
    auto nearest = [&](int difference) {  // k * difference / n, half toward 0
      if (n == 0) return 0;
      const int q = k * std::abs(difference);
      const int magnitude = (2 * q + n - 1) / (2 * n);
      return difference < 0 ? -magnitude : magnitude;
    };
    pixels.push_back(PixelPoint{start.X + nearest(dx), start.Y + nearest(dy)});
  }
  if (swapped) std::reverse(pixels.begin(), pixels.end());
  return pixels;
}

struct LineCase {
  const char* name;
  PixelPoint p1;
  PixelPoint p2;
  std::vector<PixelPoint> pixels;  // in order from P1 to P2
};

std::vector<LineCase> NineCases() {
  return {
      {"single pixel", {7, 7}, {7, 7}, {{7, 7}}},
      {"1 down", {2, 0}, {2, 3}, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}},
      {"2 up", {2, 3}, {2, 0}, {{2, 3}, {2, 2}, {2, 1}, {2, 0}}},
      {"3 diagonal down", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {"4 diagonal up", {1, 4}, {4, 1}, {{1, 4}, {2, 3}, {3, 2}, {4, 1}}},
      {"5 steep down", {0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
      {"6 shallow down", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {"7 steep up", {0, 4}, {2, 0}, {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {2, 0}}},
      {"8 shallow up", {0, 2}, {4, 0}, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}}},
      {"9 horizontal", {3, 5}, {7, 5}, {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}},
      // Right to left: the same pixels as the line drawn left to right.
      {"6 reversed", {4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {"8 reversed", {4, 0}, {0, 2}, {{4, 0}, {3, 1}, {2, 1}, {1, 2}, {0, 2}}},
      {"9 reversed", {7, 5}, {3, 5}, {{7, 5}, {6, 5}, {5, 5}, {4, 5}, {3, 5}}},
      {"3 reversed", {4, 4}, {1, 1}, {{4, 4}, {3, 3}, {2, 2}, {1, 1}}},
      // At the far edges of the picture.
      {"corner to corner", {499, 499}, {497, 499}, {{499, 499}, {498, 499}, {497, 499}}},
  };
}

TEST(LineTest, MarkLineSetsExactPixelsOfEveryCase) {
  for (const LineCase& c : NineCases()) {
    SCOPED_TRACE(c.name);
    ViewImages images = test::MakeImages();
    MarkLine(images, c.p1, c.p2, Rgb{1, 2, 3});
    EXPECT_EQ(PixelsOtherThan(images.MemoryImage, kWhite), Sorted(c.pixels));
    for (const PixelPoint& p : c.pixels)
      EXPECT_EQ(PixelAt(images.MemoryImage, p.X, p.Y), (Rgb{1, 2, 3}));
    EXPECT_TRUE(PixelsOtherThan(images.Image, kWhite).empty());
    EXPECT_EQ(ReferenceLine(c.p1, c.p2), c.pixels);  // the table agrees with the rule
  }
}

// A red ramp of 10 per step shows the order in which ShadeLine sets the
// pixels: the k-th pixel from P1 gets red 10 k.
TEST(LineTest, ShadeLineSetsSamePixelsInOrderFromP1) {
  for (const LineCase& c : NineCases()) {
    SCOPED_TRACE(c.name);
    ViewImages images = test::MakeImages();
    const int n = static_cast<int>(c.pixels.size()) - 1;
    ShadeLine(images, c.p1, c.p2, Rgb{0, 7, 9}, Rgb{static_cast<std::uint8_t>(10 * n), 7, 9});
    EXPECT_EQ(PixelsOtherThan(images.Image, kWhite), Sorted(c.pixels));
    for (int k = 0; k <= n; ++k) {
      const PixelPoint& p = c.pixels[static_cast<std::size_t>(k)];
      EXPECT_EQ(PixelAt(images.Image, p.X, p.Y), (Rgb{static_cast<std::uint8_t>(10 * k), 7, 9}));
    }
    EXPECT_TRUE(PixelsOtherThan(images.MemoryImage, kWhite).empty());
  }
}

// Every pair of end points in a small square, on a bitmap just that size:
// both routines set the closed-form pixels, and nothing else.
TEST(LineTest, AllShortLinesMatchTheClosedFormRule) {
  constexpr int kSide = 7;
  for (int x1 = 0; x1 < kSide; ++x1)
    for (int y1 = 0; y1 < kSide; ++y1)
      for (int x2 = 0; x2 < kSide; ++x2)
        for (int y2 = 0; y2 < kSide; ++y2) {
          const PixelPoint p1{x1, y1};
          const PixelPoint p2{x2, y2};
          ViewImages images = test::MakeImages(kSide, kSide);
          MarkLine(images, p1, p2, Rgb{0, 0, 0});
          ShadeLine(images, p1, p2, Rgb{0, 0, 0}, Rgb{0, 0, 0});
          const std::vector<PixelPoint> expected = Sorted(ReferenceLine(p1, p2));
          ASSERT_EQ(PixelsOtherThan(images.MemoryImage, kWhite), expected)
              << testing::PrintToString(p1) << " to " << testing::PrintToString(p2);
          ASSERT_EQ(PixelsOtherThan(images.Image, kWhite), expected)
              << testing::PrintToString(p1) << " to " << testing::PrintToString(p2);
        }
}

// Long lines anywhere in the picture: the closed-form pixels, and the two
// ends take exactly the two colours given.
TEST(LineTest, LongLinesMatchRuleAndEndInTheirColors) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> coordinate(0, 499);
  std::uniform_int_distribution<int> channel(0, 255);
  for (int i = 0; i < 150; ++i) {
    const PixelPoint p1{coordinate(random), coordinate(random)};
    const PixelPoint p2{coordinate(random), coordinate(random)};
    const Rgb c1{static_cast<std::uint8_t>(channel(random)),
                 static_cast<std::uint8_t>(channel(random)),
                 static_cast<std::uint8_t>(channel(random) / 2)};
    const Rgb c2{static_cast<std::uint8_t>(channel(random)),
                 static_cast<std::uint8_t>(channel(random)),
                 static_cast<std::uint8_t>(channel(random) / 2)};
    SCOPED_TRACE(testing::PrintToString(p1) + " to " + testing::PrintToString(p2));
    ViewImages images = test::MakeImages();
    MarkLine(images, p1, p2, Rgb{0, 0, 0});
    ShadeLine(images, p1, p2, c1, c2);
    const std::vector<PixelPoint> expected = Sorted(ReferenceLine(p1, p2));
    ASSERT_EQ(PixelsOtherThan(images.MemoryImage, kWhite), expected);
    ASSERT_EQ(PixelsOtherThan(images.Image, kWhite), expected);  // blue < 128: never white
    EXPECT_EQ(PixelAt(images.Image, p2.X, p2.Y), c2);
    if (!(p1 == p2)) {
      EXPECT_EQ(PixelAt(images.Image, p1.X, p1.Y), c1);
    }
  }
}

TEST(LineTest, LineWithAnEndOutsideDrawsNothing) {
  const PixelPoint inside{10, 10};
  const PixelPoint outside[] = {{500, 10},     {10, 500},          {-1, 10},
                                {10, -1},      {500, 500},         {-1, -1},
                                {INT_MAX, 10}, {10, INT_MAX},      {INT_MIN, 10},
                                {10, INT_MIN}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
  for (const PixelPoint& far : outside) {
    for (const bool farFirst : {false, true}) {
      SCOPED_TRACE(testing::PrintToString(far) + (farFirst ? " first" : " second"));
      const PixelPoint p1 = farFirst ? far : inside;
      const PixelPoint p2 = farFirst ? inside : far;
      ViewImages images = test::MakeImages();
      MarkLine(images, p1, p2, Rgb{0, 0, 0});
      ShadeLine(images, p1, p2, Rgb{0, 0, 0}, Rgb{0, 0, 0});
      EXPECT_TRUE(PixelsOtherThan(images.MemoryImage, kWhite).empty());
      EXPECT_TRUE(PixelsOtherThan(images.Image, kWhite).empty());
    }
  }
  // Two far ends whose difference overflows 32 bits.
  ViewImages images = test::MakeImages();
  ShadeLine(images, PixelPoint{INT_MIN, INT_MIN}, PixelPoint{INT_MAX, INT_MAX}, Rgb{}, Rgb{});
  MarkLine(images, PixelPoint{INT_MAX, INT_MIN}, PixelPoint{INT_MIN, INT_MAX}, Rgb{});
  EXPECT_TRUE(PixelsOtherThan(images.Image, kWhite).empty());
  EXPECT_TRUE(PixelsOtherThan(images.MemoryImage, kWhite).empty());
}

// Colours along a line, listed from P1, per channel. The running values are
// single-precision sums; a channel's exact half goes to the even byte.
TEST(LineTest, ShadeLineColors) {
  struct Case {
    const char* name;
    PixelPoint p1;
    PixelPoint p2;
    Rgb c1;
    Rgb c2;
    std::vector<int> red;
    std::vector<int> green;
    std::vector<int> blue;
  };
  const Case cases[] = {
      {"even ramps",
       {0, 0},
       {4, 0},
       {0, 255, 10},
       {255, 0, 10},
       {0, 64, 128, 191, 255},
       {255, 191, 128, 64, 0},
       {10, 10, 10, 10, 10}},
      {"colours follow their ends when drawn right to left",
       {4, 0},
       {0, 0},
       {0, 255, 10},
       {255, 0, 10},
       {0, 64, 128, 191, 255},
       {255, 191, 128, 64, 0},
       {10, 10, 10, 10, 10}},
      {"thirds on a diagonal",
       {0, 0},
       {3, 3},
       {10, 150, 0},
       {150, 10, 0},
       {10, 57, 103, 150},
       {150, 103, 57, 10},
       {0, 0, 0, 0}},
      {"halves go to even", {0, 0}, {2, 0}, {0, 0, 0}, {5, 3, 1}, {0, 2, 5}, {0, 2, 3}, {0, 0, 1}},
      // 11/6 summed in single precision reaches 6.50000048 at step 3, so
      // that pixel is 7 (double sums would give 6.4999..., the exact value a
      // tie going to 6); 1/6 summed reaches 1.49999988 and 0.49999994.
      {"single precision sums",
       {0, 0},
       {6, 0},
       {1, 1, 1},
       {12, 2, 0},
       {1, 3, 5, 7, 8, 10, 12},
       {1, 1, 1, 1, 2, 2, 2},
       {1, 1, 1, 0, 0, 0, 0}},
      {"steep line counts rows",
       {0, 6},
       {3, 0},
       {1, 1, 1},
       {12, 2, 0},
       {1, 3, 5, 7, 8, 10, 12},
       {1, 1, 1, 1, 2, 2, 2},
       {1, 1, 1, 0, 0, 0, 0}},
      {"vertical upwards",
       {2, 3},
       {2, 0},
       {10, 150, 0},
       {150, 10, 0},
       {10, 57, 103, 150},
       {150, 103, 57, 10},
       {0, 0, 0, 0}},
      {"single pixel takes the first colour",
       {5, 5},
       {5, 5},
       {1, 2, 3},
       {200, 201, 202},
       {1},
       {2},
       {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewImages images = test::MakeImages();
    ShadeLine(images, c.p1, c.p2, c.c1, c.c2);
    const std::vector<PixelPoint> pixels = ReferenceLine(c.p1, c.p2);
    ASSERT_EQ(pixels.size(), c.red.size());
    for (std::size_t k = 0; k < pixels.size(); ++k) {
      SCOPED_TRACE(k);
      const std::uint8_t* stored = images.Image.Row(pixels[k].Y) + 3 * pixels[k].X;
      EXPECT_EQ(stored[0], c.blue[k]);
      EXPECT_EQ(stored[1], c.green[k]);
      EXPECT_EQ(stored[2], c.red[k]);
    }
  }
}

}  // namespace
}  // namespace isoshade
