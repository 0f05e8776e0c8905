#include "raster/view_images.h"

#include <gtest/gtest.h>

#include "raster_test_support.h"

namespace isoshade {
namespace {

using test::kWhite;
using test::PixelAt;
using test::PixelsOtherThan;

TEST(ViewImagesTest, SetupGivesTwoWhite500By500Bitmaps) {
  ViewImages images = test::MakeImages();
  for (const Bitmap24* bitmap : {&images.Image, &images.MemoryImage}) {
    EXPECT_EQ(bitmap->Width(), 500);
    EXPECT_EQ(bitmap->Height(), 500);
    EXPECT_EQ(bitmap->Stride(), 1500);
    EXPECT_TRUE(PixelsOtherThan(*bitmap, kWhite).empty());
  }
}

// A toolkit image wraps the memory as it is: rows must be contiguous at a
// stride that is a multiple of 4 bytes and holds the whole row.
TEST(ViewImagesTest, RowsAreContiguousAtFourByteAlignedStride) {
  for (int width : {1, 2, 3, 4, 5, 499, 500}) {
    SCOPED_TRACE(width);
    Bitmap24 bitmap(width, 3);
    EXPECT_EQ(bitmap.Stride() % 4, 0);
    EXPECT_GE(bitmap.Stride(), 3 * width);
    EXPECT_LT(bitmap.Stride(), 3 * width + 4);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(bitmap.Row(y), bitmap.Data() + y * bitmap.Stride());
  }
}

TEST(ViewImagesTest, EmptyAndNegativeSizesGiveEmptyBitmaps) {
  ViewImages images;
  EXPECT_EQ(images.Image.Width(), 0);
  SetupImage(images, -5, 7);
  EXPECT_EQ(images.Image.Width(), 0);
  EXPECT_EQ(images.Image.Height(), 7);
  EXPECT_EQ(images.Image.Stride(), 0);
}

TEST(ViewImagesTest, FillBackgroundStoresBlueGreenRedOnVisibleImageOnly) {
  ViewImages images = test::MakeImages();
  FillBackground(images, 255, 255, 230);
  for (int y : {0, 250, 499}) {
    for (int x : {0, 123, 499}) {
      const std::uint8_t* p = images.Image.Row(y) + 3 * x;
      EXPECT_EQ(p[0], 230);
      EXPECT_EQ(p[1], 255);
      EXPECT_EQ(p[2], 255);
      EXPECT_EQ(ReadPixel(images, PixelPoint{x, y}), (Rgb{255, 255, 230}));
    }
  }
  EXPECT_TRUE(PixelsOtherThan(images.Image, Rgb{255, 255, 230}).empty());
  EXPECT_TRUE(PixelsOtherThan(images.MemoryImage, kWhite).empty());
}

// Every pixel of pictures of many widths (rows padded to 4 bytes or not,
// odd counts of pixels) takes the colour; padding bytes stay white.
TEST(ViewImagesTest, FillBackgroundCoversEveryPixelOfAnySize) {
  for (const auto& [width, height] : {std::pair{1, 1}, {2, 3}, {5, 4}, {7, 1}, {64, 2}, {333, 5}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    ViewImages images;
    SetupImage(images, width, height);
    FillBackground(images, 1, 2, 3);
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = images.Image.Row(y);
      for (int i = 0; i < images.Image.Stride(); ++i) {
        const int expected = i >= 3 * width ? 255 : 3 - i % 3;  // blue, green, red
        ASSERT_EQ(row[i], expected) << "row " << y << ", byte " << i;
      }
    }
  }
}

// Distinct bytes at the corners show that ReadPixel addresses the right
// pixel and turns the stored blue, green, red into red, green, blue.
TEST(ViewImagesTest, ReadPixelAddressesCornersAndReordersBytes) {
  ViewImages images = test::MakeImages();
  struct Case {
    PixelPoint point;
    std::uint8_t stored[3];  // blue, green, red as in memory
  };
  const Case cases[] = {{{0, 0}, {1, 2, 3}},
                        {{499, 0}, {4, 5, 6}},
                        {{0, 499}, {7, 8, 9}},
                        {{499, 499}, {10, 11, 12}}};
  for (const Case& c : cases) {
    std::uint8_t* p = images.Image.Row(c.point.Y) + 3 * c.point.X;
    p[0] = c.stored[0];
    p[1] = c.stored[1];
    p[2] = c.stored[2];
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.point));
    EXPECT_EQ(ReadPixel(images, c.point), (Rgb{c.stored[2], c.stored[1], c.stored[0]}));
  }
  EXPECT_EQ(PixelAt(images.Image, 1, 0), kWhite);
}

}  // namespace
}  // namespace isoshade
