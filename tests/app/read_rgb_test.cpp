// The one reader of "R,G,B": what every shell takes and refuses.
#include "app/read_rgb.h"

#include <gtest/gtest.h>

namespace isoshade {
namespace {

TEST(ReadRgb, TakesThreeBytesAndNothingElse) {
  struct Good {
    const char* Text;
    Rgb Want;
  };
  // Leading zeros are allowed and the digits stay decimal, so "010" gives 10, not 8.
  for (const Good& c : {Good{"255,0,7", Rgb{255, 0, 7}}, Good{"10,150,255", Rgb{10, 150, 255}},
                        Good{"007,010,000", Rgb{7, 10, 0}}, Good{"0,0,0", Rgb{0, 0, 0}}}) {
    Rgb color{1, 2, 3};
    EXPECT_TRUE(ReadRgb(c.Text, color)) << c.Text;
    EXPECT_EQ(color, c.Want) << c.Text;
  }
  // "0255" and "0000" are refused although their values fit a byte: a fourth digit is already too
  // many.
  for (const char* bad :
       {"", "1,2", "1,2,3,4", "256,0,0", "-1,0,0", "+1,0,0", "1, 2,3", " 1,2,3", "a,b,c", "1,2,3x",
        "1,,2", ",1,2", "1,2,", "0255,0,0", "1,2,0000", "99999999999999999999,0,0", "1.0,2,3"}) {
    // Starts from a distinct color each time, so even a partial write shows.
    Rgb color{1, 2, 3};
    EXPECT_FALSE(ReadRgb(bad, color)) << bad;
    EXPECT_EQ(color, (Rgb{1, 2, 3})) << bad;  // left alone
  }
}

}  // namespace
}  // namespace isoshade
