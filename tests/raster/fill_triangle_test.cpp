// The fill's cases, run on both forms: FillTriangle and its reference
// FillTriangleReference (which also must leave the hidden image white).
#include "raster/fill_triangle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "raster/fill_triangle_reference.h"
#include "raster_test_support.h"

namespace isoshade {
namespace {

using test::kWhite;
using test::PixelAt;
using test::PixelsOtherThan;

// Painted pixels are recognised by differing from this colour, so no test may draw with it.
constexpr Rgb kBackground{255, 255, 230};

using FillForm = void (*)(ViewImages&, PixelPoint, PixelPoint, PixelPoint, Rgb, Rgb, Rgb);

// Each test runs once per fill form, on fresh images whose visible picture has been painted with
// the background.
class FillTriangleTest : public testing::TestWithParam<FillForm> {
 protected:
  FillTriangleTest() : images_(test::MakeImages()) {
    FillBackground(images_, kBackground.Red, kBackground.Green, kBackground.Blue);
  }

  Rgb At(int x, int y) const { return PixelAt(images_.Image, x, y); }
  bool HiddenIsWhite() const { return PixelsOtherThan(images_.MemoryImage, kWhite).empty(); }

  // Takes the images as an argument so that a test can also fill a pair of other sizes than the
  // fixture's.
  void Fill(ViewImages& images, PixelPoint p1, PixelPoint p2, PixelPoint p3, Rgb c1, Rgb c2,
            Rgb c3) {
    GetParam()(images, p1, p2, p3, c1, c2, c3);
  }

  ViewImages images_;
};

INSTANTIATE_TEST_SUITE_P(BothForms, FillTriangleTest,
                         testing::Values(&FillTriangle, &FillTriangleReference),
                         [](const testing::TestParamInfo<FillForm>& info) {
                           // Names must be unique within the suite, so a third form would need a
                           // name of its own here.
                           return info.index == 0 ? "Fast" : "Reference";
                         });

TEST_P(FillTriangleTest, TriangleNotWhollyInsideLeavesBothImagesUnchanged) {
  const std::vector<std::uint8_t> before = test::Bytes(images_.Image);
  // Valid coordinates run from 0 to 499, so 500 and -1 are the nearest misses; the INT values
  // catch bounds checks whose arithmetic would overflow.
  const PixelPoint outside[] = {{500, 20},     {20, 500},         {-1, 20},      {20, -1},
                                {499, 500},    {INT_MAX, 20},     {20, INT_MAX}, {INT_MIN, 20},
                                {20, INT_MIN}, {INT_MIN, INT_MAX}};
  for (const PixelPoint& far : outside) {
    SCOPED_TRACE(testing::PrintToString(far));
    // The far corner in each of the three places.
    Fill(images_, far, {10, 10}, {40, 30}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    Fill(images_, {10, 10}, far, {40, 30}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    Fill(images_, {10, 10}, {40, 30}, far, {1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    EXPECT_EQ(test::Bytes(images_.Image), before);
    EXPECT_TRUE(HiddenIsWhite());
  }
  // Here even the differences between corners do not fit an int: INT_MAX - INT_MIN is 2^32 - 1.
  Fill(images_, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}, {1, 2, 3}, {4, 5, 6},
       {7, 8, 9});
  EXPECT_EQ(test::Bytes(images_.Image), before);
}

TEST_P(FillTriangleTest, CornersOnOnePixelTakeTheColorOfP1) {
  Fill(images_, {499, 0}, {499, 0}, {499, 0}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9});
  EXPECT_EQ(PixelsOtherThan(images_.Image, kBackground), (std::vector<PixelPoint>{{499, 0}}));
  EXPECT_EQ(At(499, 0), (Rgb{1, 2, 3}));
  EXPECT_TRUE(HiddenIsWhite());
}

TEST_P(FillTriangleTest, CollinearCornersShadeFromP1ToP3) {
  // The middle corner's 99s must not appear anywhere: with all corners on one line, only the
  // colours of P1 and P3 count.
  Fill(images_, {0, 0}, {5, 0}, {10, 0}, {0, 200, 7}, {99, 99, 99}, {100, 0, 7});
  std::vector<PixelPoint> row;
  for (int x = 0; x <= 10; ++x) {
    row.push_back(PixelPoint{x, 0});
    // Red rises by 100 / 10 = 10 per pixel and green falls by 20, so x = 3 gives red 30 and green
    // 200 - 60 = 140.
    const auto step = static_cast<std::uint8_t>(10 * x);
    EXPECT_EQ(At(x, 0), (Rgb{step, static_cast<std::uint8_t>(200 - 2 * step), 7})) << x;
  }
  EXPECT_EQ(PixelsOtherThan(images_.Image, kBackground), row);
  EXPECT_TRUE(HiddenIsWhite());
}

TEST_P(FillTriangleTest, RightTriangleInterpolatesCornerColors) {
  Fill(images_, {10, 10}, {20, 10}, {10, 20}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255});
  EXPECT_EQ(At(10, 10), (Rgb{255, 0, 0}));
  // Halfway along an edge, a channel going from 255 to 0 is at 127.5, which is stored as 128.
  EXPECT_EQ(At(15, 10), (Rgb{128, 128, 0}));
  EXPECT_EQ(At(20, 10), (Rgb{0, 255, 0}));
  EXPECT_EQ(At(10, 15), (Rgb{128, 0, 128}));
  EXPECT_EQ(At(15, 15), (Rgb{0, 128, 128}));
  EXPECT_EQ(At(10, 20), (Rgb{0, 0, 255}));
  // Exactly the pixels with x >= 10, y >= 10 and x + y <= 30 are painted.
  std::vector<PixelPoint> inside;
  // Row 10 holds columns 10 to 20 and row 20 only column 10. The loops go row by row because the
  // vectors are compared in order.
  for (int y = 10; y <= 20; ++y)
    for (int x = 10; x <= 30 - y; ++x) inside.push_back(PixelPoint{x, y});
  EXPECT_EQ(PixelsOtherThan(images_.Image, kBackground), inside);
  EXPECT_TRUE(HiddenIsWhite());
}

TEST_P(FillTriangleTest, LaterTriangleCoversEarlierOne) {
  const Rgb red{200, 0, 0};
  const Rgb green{0, 200, 0};
  Fill(images_, {0, 0}, {40, 0}, {0, 40}, red, red, red);
  Fill(images_, {10, 10}, {60, 10}, {10, 60}, green, green, green);
  EXPECT_EQ(At(5, 5), red);
  EXPECT_EQ(At(10, 10), green);
  EXPECT_EQ(At(20, 15), green);  // inside both
  // On row 10 the red triangle ends at x = 30 and the green one reaches x = 60, so this pixel
  // belongs to green alone.
  EXPECT_EQ(At(40, 10), green);
  // One pixel past the red triangle's corner at (40, 0), and above the green one.
  EXPECT_EQ(At(41, 0), kBackground);
  EXPECT_TRUE(HiddenIsWhite());
}

// Triangles of all shapes: the hidden image is white after every fill, and
// each row of the bounding box holds one unbroken span that touches the
// box only where the triangle can.
TEST_P(FillTriangleTest, RandomTrianglesFillRowSpansAndLeaveNoMarks) {
  std::mt19937 random(2024);
  // The largest base plus the largest offset is 470 + 29 = 499, so every triangle lies wholly
  // inside and must be drawn.
  std::uniform_int_distribution<int> corner(0, 470);
  std::uniform_int_distribution<int> offset(0, 29);
  // Staying below 200 keeps every shade apart from the background, whose red and green are 255;
  // otherwise a painted pixel could look like a gap.
  std::uniform_int_distribution<int> channel(0, 199);
  for (int i = 0; i < 300; ++i) {
    // Clears the previous triangle, so that the painted pixels below all come from this one.
    FillBackground(images_, kBackground.Red, kBackground.Green, kBackground.Blue);
    const int baseX = corner(random);
    const int baseY = corner(random);
    PixelPoint p[3];
    Rgb c[3];
    for (int k = 0; k < 3; ++k) {
      p[k] = PixelPoint{baseX + offset(random), baseY + offset(random)};
      c[k] = Rgb{static_cast<std::uint8_t>(channel(random)),
                 static_cast<std::uint8_t>(channel(random)),
                 static_cast<std::uint8_t>(channel(random))};
    }
    SCOPED_TRACE(testing::PrintToString(p[0]) + testing::PrintToString(p[1]) +
                 testing::PrintToString(p[2]));
    Fill(images_, p[0], p[1], p[2], c[0], c[1], c[2]);
    ASSERT_TRUE(HiddenIsWhite());

    const int minX = std::min({p[0].X, p[1].X, p[2].X});
    const int maxX = std::max({p[0].X, p[1].X, p[2].X});
    const int minY = std::min({p[0].Y, p[1].Y, p[2].Y});
    const int maxY = std::max({p[0].Y, p[1].Y, p[2].Y});
    const std::vector<PixelPoint> painted = PixelsOtherThan(images_.Image, kBackground);
    for (int y = minY; y <= maxY; ++y) {
      std::vector<int> columns;
      for (const PixelPoint& q : painted)
        if (q.Y == y) columns.push_back(q.X);
      // Must be fatal, because front() and back() below need at least one column.
      ASSERT_FALSE(columns.empty()) << "row " << y;
      // Columns come in ascending order, so a gap makes the width exceed the count: 4, 5, 7 spans
      // 4 columns but holds 3.
      EXPECT_EQ(columns.back() - columns.front() + 1, static_cast<int>(columns.size()))
          << "row " << y;
      EXPECT_GE(columns.front(), minX);
      EXPECT_LE(columns.back(), maxX);
    }
    // The row loop looks only between minY and maxY, so stray pixels above or below the box are
    // caught here.
    for (const PixelPoint& q : painted) {
      ASSERT_GE(q.Y, minY);
      ASSERT_LE(q.Y, maxY);
    }
    for (const PixelPoint& q : p) EXPECT_FALSE(At(q.X, q.Y) == kBackground);
  }
}

// The images are 500 x 500 once set up; until then, or if their sizes
// differ, a fill still reads and writes nothing outside either bitmap.
TEST_P(FillTriangleTest, NothingOutsideBitmapsOfDifferentSizes) {
  ViewImages images;
  Fill(images, {0, 0}, {1, 0}, {0, 1}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9});  // nothing set up

  SetupImage(images, 10, 10);
  SetupMemoryImage(images, 500, 500);
  // Fits the hidden bitmap but not the visible one, whose coordinates end at 9, so nothing may be
  // drawn.
  Fill(images, {0, 0}, {30, 0}, {0, 30}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3});
  EXPECT_TRUE(PixelsOtherThan(images.Image, kWhite).empty());
  // Now every corner lies inside both bitmaps, so the fill goes ahead although their sizes differ.
  Fill(images, {0, 0}, {9, 0}, {0, 9}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3});
  EXPECT_EQ(PixelAt(images.Image, 9, 0), (Rgb{1, 2, 3}));
  EXPECT_TRUE(PixelsOtherThan(images.MemoryImage, kWhite).empty());

  // Swaps the sizes: the triangle now fits the visible bitmap but not the hidden one. FillTriangle
  // must refuse it just as the reference does, and the picture is white again after this setup.
  SetupImage(images, 500, 500);
  SetupMemoryImage(images, 10, 10);
  Fill(images, {0, 0}, {30, 0}, {0, 30}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3});
  EXPECT_TRUE(PixelsOtherThan(images.Image, kWhite).empty());
  EXPECT_TRUE(PixelsOtherThan(images.MemoryImage, kWhite).empty());
}

}  // namespace
}  // namespace isoshade
