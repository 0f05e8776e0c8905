/*
 * Paints short texts straight into an image from a constant table of bit patterns. DrawTinyText
 * looks up each character with GlyphOf and passes each set bit to PutSquare, which does the
 * clipping and writes the pixels.
 */
#include "raster/tiny_font.h"

#include <cstdint>

namespace isoshade {

namespace {

// Five rows of three bits each, the top row first and the leftmost column
// in the highest bit.
struct Glyph {
  char Character;
  std::uint8_t Rows[kTinyGlyphHeight];
};

constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'-', {0, 0, 7, 0, 0}}, {'+', {0, 2, 7, 2, 0}},
    {'.', {0, 0, 0, 0, 2}}, {'e', {0, 7, 7, 4, 7}},
};

const Glyph* GlyphOf(char c) {
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.Character == c) return &glyph;
  }
  return nullptr;
}

void PutSquare(Bitmap24& image, int x, int y, int scale, Rgb color) {
  for (int dy = 0; dy < scale; ++dy) {
    const int py = y + dy;
    // Skipped before Row is asked for it, so a square partly outside still gets its inside rows.
    if (py < 0 || py >= image.Height()) continue;
    std::uint8_t* row = image.Row(py);
    for (int dx = 0; dx < scale; ++dx) {
      const int px = x + dx;
      if (px < 0 || px >= image.Width()) continue;
      row[3 * px] = color.Blue;
      row[3 * px + 1] = color.Green;
      row[3 * px + 2] = color.Red;
    }
  }
}

}  // namespace

int TinyTextWidth(std::string_view text, int scale) {
  // Without this the formula below would give -scale.
  if (text.empty()) return 0;
  // Two characters at scale 2 take (2 * 4 - 1) * 2 = 14 pixels.
  return (static_cast<int>(text.size()) * kTinyAdvance - 1) * scale;
}

void DrawTinyText(Bitmap24& image, int x, int y, std::string_view text, int scale, Rgb color) {
  for (const char c : text) {
    if (const Glyph* glyph = GlyphOf(c)) {
      for (int r = 0; r < kTinyGlyphHeight; ++r) {
        for (int col = 0; col < kTinyGlyphWidth; ++col) {
          // Column 0 tests bit value 4 and column 2 tests 1, so row value 6 paints the left and
          // middle squares.
          if (glyph->Rows[r] & (4 >> col))
            PutSquare(image, x + col * scale, y + r * scale, scale, color);
        }
      }
    }
    // Advances even when no glyph was found, which is what leaves the blank.
    x += kTinyAdvance * scale;
  }
}

}  // namespace isoshade
