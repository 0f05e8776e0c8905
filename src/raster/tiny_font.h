// In: a text of digits, '-', '+', '.', 'e' and spaces, a place, a scale and
// a colour. Out: the text drawn into the picture in a 3 x 5 pixel font
// (each font pixel a scale x scale square), so every program that draws a
// picture draws the same numbers. Characters outside the font are drawn
// as spaces; pixels outside the picture are left out.
#pragma once

#include <string_view>

#include "base/rgb.h"
#include "raster/bitmap24.h"

namespace isoshade {

inline constexpr int kTinyGlyphWidth = 3;
inline constexpr int kTinyGlyphHeight = 5;
// Each character advances by the glyph and one column between.
inline constexpr int kTinyAdvance = kTinyGlyphWidth + 1;

// The width in pixels of `text` at `scale`, without the last gap.
int TinyTextWidth(std::string_view text, int scale);

// (x, y) is the text's top-left pixel.
void DrawTinyText(Bitmap24& image, int x, int y, std::string_view text, int scale, Rgb color);

}  // namespace isoshade
