#include "raster/tiny_font.h"

#include <array>

namespace isoshade {

namespace {

struct Glyph {
  char Character;
  std::array<std::uint8_t, kGlyphHeight> Rows;
};

// Drawn by hand on a 5 x 7 grid, bit 4 (0x10) the leftmost column.
constexpr Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'e', {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E}},
    {'x', {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11}},
    {'y', {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E}},
    {'z', {0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F}},
};

}  // namespace

const std::uint8_t* GlyphRows(char c) {
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.Character == c) return glyph.Rows.data();
  }
  return nullptr;
}

bool HasGlyphs(std::string_view text) {
  for (const char c : text) {
    if (GlyphRows(c) == nullptr) return false;
  }
  return true;
}

int TextWidth(std::string_view text, int scale) {
  if (text.empty()) return 0;
  return (static_cast<int>(text.size()) * kGlyphAdvance - 1) * scale;
}

void DrawText(Bitmap24& image, int left, int top, std::string_view text, int scale, Rgb color) {
  const int width = image.Width();
  const int height = image.Height();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t* rows = GlyphRows(text[i]);
    if (rows == nullptr) continue;
    const int glyphLeft = left + static_cast<int>(i) * kGlyphAdvance * scale;
    for (int r = 0; r < kGlyphHeight * scale; ++r) {
      const int y = top + r;
      if (y < 0 || y >= height) continue;
      std::uint8_t* row = image.Row(y);
      const std::uint8_t bits = rows[r / scale];
      for (int c = 0; c < kGlyphWidth * scale; ++c) {
        const int x = glyphLeft + c;
        if (x < 0 || x >= width) continue;
        if ((bits & (0x10 >> (c / scale))) == 0) continue;
        row[3 * x] = color.Blue;
        row[3 * x + 1] = color.Green;
        row[3 * x + 2] = color.Red;
      }
    }
  }
}

}  // namespace isoshade
