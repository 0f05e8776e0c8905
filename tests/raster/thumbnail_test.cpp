#include "raster/thumbnail.h"

#include <gtest/gtest.h>

namespace isoshade {
namespace {

void SetPixel(Bitmap24& bitmap, int x, int y, std::uint8_t blue, std::uint8_t green,
              std::uint8_t red) {
  std::uint8_t* pixel = bitmap.Row(y) + 3 * x;
  pixel[0] = blue;
  pixel[1] = green;
  pixel[2] = red;
}

TEST(ThumbnailTest, EachPixelIsTheRoundedMeanOfItsBlockPerChannel) {
  Bitmap24 picture(4, 2);  // two 2 x 2 blocks
  SetPixel(picture, 0, 0, 0, 10, 255);
  SetPixel(picture, 1, 0, 1, 10, 255);
  SetPixel(picture, 0, 1, 0, 11, 0);
  SetPixel(picture, 1, 1, 0, 10, 0);
  // The second block stays white.
  Bitmap24 sheet(5, 3);
  PlaceThumbnail(picture, 2, sheet, 3, 1);
  const std::uint8_t* first = sheet.Row(1) + 3 * 3;
  EXPECT_EQ(first[0], 0);    // 1/4 rounds down
  EXPECT_EQ(first[1], 10);   // 41/4 = 10.25
  EXPECT_EQ(first[2], 128);  // 510/4 = 127.5 rounds up
  const std::uint8_t* second = sheet.Row(1) + 3 * 4;
  EXPECT_EQ(second[0], 255);
  // Everything else of the sheet is untouched (white), and a place that
  // reaches past the sheet's edge is clipped.
  EXPECT_EQ(sheet.Row(0)[9], 255);
  PlaceThumbnail(picture, 2, sheet, 4, 2);
  EXPECT_EQ(sheet.Row(2)[3 * 4 + 2], 128);
}

}  // namespace
}  // namespace isoshade
