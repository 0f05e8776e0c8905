#include "raster/tiny_font.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "raster/raster_test_support.h"

namespace isoshade {
namespace {

constexpr std::string_view kFontCharacters = "0123456789-+.exyz";

// Every character a tick number or an axis letter needs has a glyph of its
// own: two equal glyphs would make "6" and "9" or "x" and "z" unreadable.
TEST(TinyFontTest, EveryCharacterHasItsOwnGlyphWithinTheGrid) {
  std::set<std::string> seen;
  for (const char c : kFontCharacters) {
    const std::uint8_t* rows = GlyphRows(c);
    ASSERT_NE(rows, nullptr) << c;
    std::string key;
    int lit = 0;
    for (int r = 0; r < kGlyphHeight; ++r) {
      EXPECT_EQ(rows[r] & ~0x1F, 0) << c << " row " << r << " is wider than the grid";
      key += static_cast<char>(rows[r]);
      for (int b = 0; b < kGlyphWidth; ++b) lit += (rows[r] >> b) & 1;
    }
    EXPECT_GT(lit, 0) << c;
    EXPECT_TRUE(seen.insert(key).second) << c << " looks like another character";
  }
  EXPECT_EQ(GlyphRows('a'), nullptr);
  EXPECT_TRUE(HasGlyphs("-1.5e+3"));
  EXPECT_FALSE(HasGlyphs("1,5"));
}

// Each font pixel becomes a scale x scale square at its place, glyphs one
// blank column apart, and nothing else in the picture changes.
TEST(TinyFontTest, DrawsEachFontPixelAsAScaledSquare) {
  for (const int scale : {1, 2, 3}) {
    Bitmap24 image(40, 30);
    const Rgb ink{10, 20, 30};
    const int left = 2;
    const int top = 3;
    DrawText(image, left, top, "1x", scale, ink);
    EXPECT_EQ(TextWidth("1x", scale), (2 * kGlyphAdvance - 1) * scale);
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        bool lit = false;
        const int gx = (x - left) / scale;
        const int gy = (y - top) / scale;
        if (x >= left && y >= top && gy < kGlyphHeight && gx < 2 * kGlyphAdvance) {
          const int column = gx % kGlyphAdvance;
          const std::uint8_t* rows = GlyphRows(gx < kGlyphAdvance ? '1' : 'x');
          lit = column < kGlyphWidth && (rows[gy] & (0x10 >> column)) != 0;
        }
        ASSERT_EQ(test::PixelAt(image, x, y), lit ? ink : test::kWhite)
            << "scale " << scale << " at " << x << ", " << y;
      }
    }
  }
}

// A text partly or wholly outside the picture draws only what falls inside.
TEST(TinyFontTest, TextBeyondThePictureEdgesIsCut) {
  Bitmap24 image(8, 8);
  DrawText(image, -3, -4, "88", 2, Rgb{0, 0, 0});
  DrawText(image, 6, 6, "88", 2, Rgb{0, 0, 0});
  DrawText(image, 100, -100, "8", 1, Rgb{0, 0, 0});
  // At scale 2 the first text's font pixel (4, 2), lit in '8', covers
  // picture pixels (5..6, 0..1); its pixel (2, 2) is blank.
  EXPECT_EQ(test::PixelAt(image, 5, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(test::PixelAt(image, 1, 0), test::kWhite);
  EXPECT_EQ(test::PixelAt(image, 7, 7), test::kWhite);
}

}  // namespace
}  // namespace isoshade
