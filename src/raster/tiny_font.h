// In: a short text of digits, '-', '+', '.', 'e' and the letters x, y, z;
// a picture, a place and a scale. Out: the text drawn in a 5 x 7 bitmap
// font of our own, each font pixel a scale x scale square, so every shell
// (desktop, command line, page) draws the same letters.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/rgb.h"
#include "raster/bitmap24.h"

namespace isoshade {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
// A glyph and the blank column after it.
inline constexpr int kGlyphAdvance = kGlyphWidth + 1;

// The seven rows of a character's glyph, top row first, bit 4 the leftmost
// column; nullptr for a character the font has no glyph for.
const std::uint8_t* GlyphRows(char c);

// True when the font has a glyph for every character of the text.
bool HasGlyphs(std::string_view text);

// The width in pixels of the text at a scale (no blank column after the
// last glyph), 0 for an empty text.
int TextWidth(std::string_view text, int scale);

// Draws the text with its top left corner at (left, top); the pixels that
// fall outside the picture are left out, characters without a glyph are
// blanks.
void DrawText(Bitmap24& image, int left, int top, std::string_view text, int scale, Rgb color);

}  // namespace isoshade
