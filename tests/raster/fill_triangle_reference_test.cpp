// FillTriangle against FillTriangleReference, the fill through the hidden image
// it must match pixel for pixel: many triangles drawn over each other in
// both pictures, of every size and shape, partly outside and taller than
// its row buffer.
#include "raster/fill_triangle_reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "raster/fill_triangle.h"
#include "raster_test_support.h"

namespace isoshade {
namespace {

struct Corner {
  PixelPoint Point;
  Rgb Color;
};

class FillTriangleReferenceTest : public testing::Test {
 protected:
  void MakePictures(int width, int height) {
    fast_ = test::MakeImages(width, height);
    reference_ = test::MakeImages(width, height);
    FillBackground(fast_, 255, 255, 230);
    FillBackground(reference_, 255, 255, 230);
  }

  void Fill(const Corner& a, const Corner& b, const Corner& c) {
    FillTriangle(fast_, a.Point, b.Point, c.Point, a.Color, b.Color, c.Color);
    FillTriangleReference(reference_, a.Point, b.Point, c.Point, a.Color, b.Color, c.Color);
  }

  void ExpectSamePictures() {
    EXPECT_TRUE(test::Bytes(fast_.Image) == test::Bytes(reference_.Image));
    EXPECT_TRUE(test::PixelsOtherThan(fast_.MemoryImage, test::kWhite).empty());
  }

  ViewImages fast_;
  ViewImages reference_;
};

TEST_F(FillTriangleReferenceTest, RandomTrianglesOfEverySize) {
  MakePictures(500, 500);
  std::mt19937 random(20240611);
  auto color = [&] {
    return Rgb{static_cast<std::uint8_t>(random() % 256), static_cast<std::uint8_t>(random() % 256),
               static_cast<std::uint8_t>(random() % 256)};
  };
  for (const int size : {1, 2, 4, 9, 40, 200, 520}) {
    std::uniform_int_distribution<int> place(-10, 509);
    std::uniform_int_distribution<int> offset(-size, size);
    for (int n = 0; n < 400; ++n) {
      const PixelPoint p{place(random), place(random)};
      Fill({p, color()}, {{p.X + offset(random), p.Y + offset(random)}, color()},
           {{p.X + offset(random), p.Y + offset(random)}, color()});
    }
    SCOPED_TRACE(size);
    ExpectSamePictures();
  }
}

TEST_F(FillTriangleReferenceTest, DegenerateTriangles) {
  MakePictures(500, 500);
  const Rgb r{255, 0, 0};
  const Rgb g{0, 255, 0};
  const Rgb b{0, 0, 255};
  const Corner cases[][3] = {
      {{{7, 7}, r}, {{7, 7}, g}, {{7, 7}, b}},        // one pixel
      {{{0, 0}, r}, {{5, 0}, g}, {{10, 0}, b}},       // one row
      {{{3, 0}, r}, {{3, 9}, g}, {{3, 4}, b}},        // one column
      {{{20, 20}, r}, {{40, 30}, g}, {{60, 40}, b}},  // one line
      {{{499, 499}, r}, {{0, 0}, g}, {{499, 0}, b}},  // the whole picture's half
      {{{10, 10}, r}, {{20, 10}, g}, {{10, 20}, b}},
      {{{100, 100}, b}, {{100, 100}, r}, {{130, 101}, g}},
      {{{500, 10}, r}, {{20, 10}, g}, {{10, 20}, b}},  // outside: nothing
      {{{-1, 10}, r}, {{20, 10}, g}, {{10, 20}, b}},
  };
  for (const auto& c : cases) Fill(c[0], c[1], c[2]);
  ExpectSamePictures();
}

// Taller triangles than the spans' row buffer go to FillTriangleReference itself.
TEST_F(FillTriangleReferenceTest, TallTrianglesInALargePicture) {
  MakePictures(700, 1400);
  Fill({{10, 0}, {200, 10, 10}}, {{690, 1399}, {10, 200, 10}}, {{300, 700}, {10, 10, 200}});
  Fill({{600, 5}, {0, 0, 0}}, {{5, 520}, {255, 255, 255}}, {{350, 1000}, {90, 90, 90}});
  ExpectSamePictures();
}

}  // namespace
}  // namespace isoshade
