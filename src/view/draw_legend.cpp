/*
 * Paints a colour bar with its value labels on a white panel at the picture's right edge, over
 * what is already there. The layout runs from the right edge leftwards, and the widest label sets
 * the panel's width. Painting goes from back to front: panel, black frame, bar rows, labels. Boxes
 * are clipped to the picture, so a small one loses parts of the panel.
 */
#include "view/draw_legend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/number_text.h"
#include "raster/color_map.h"
#include "raster/tiny_font.h"

namespace isoshade {

namespace {

void FillBox(Bitmap24& image, int x0, int y0, int x1, int y1, Rgb color) {
  // The box is half-open: x1 and y1 lie outside it. After clipping, a box wholly outside the
  // picture has no rows or columns left.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, image.Width());
  y1 = std::min(y1, image.Height());
  for (int y = y0; y < y1; ++y) {
    std::uint8_t* row = image.Row(y);
    for (int x = x0; x < x1; ++x) {
      row[3 * x] = color.Blue;
      row[3 * x + 1] = color.Green;
      row[3 * x + 2] = color.Red;
    }
  }
}

}  // namespace

void DrawLegend(Bitmap24& image, const ColorStage& look) {
  const int width = image.Width();
  const int height = image.Height();
  // The 5 x 7 glyphs at scale 1 read well up to pictures of about 800 rows.
  const int scale = height >= 800 ? 2 : 1;
  const int margin = 4 * scale;
  const int barWidth = 6 * scale;
  const int barTop = height / 4;
  const int barHeight = height / 2;
  // Four significant digits: enough to read a level, short enough to fit.
  // A middle within a thousandth of the range from 0 is 0 (a range seen
  // from -1.1 to 1.09997 reads -1.1 ... 0 ... 1.1, not 1.5e-05).
  double middle = 0.5 * (look.Low() + look.High());
  if (std::fabs(middle) < 1e-3 * (look.High() - look.Low())) middle = 0.0;
  const std::string texts[3] = {GeneralText(look.High(), 4), GeneralText(middle, 4),
                                GeneralText(look.Low(), 4)};
  int textWidth = 0;
  for (const std::string& text : texts) textWidth = std::max(textWidth, TextWidth(text, scale));
  const int barX = width - margin - barWidth;
  const int textX = barX - margin - textWidth;
  const int glyphHeight = kGlyphHeight * scale;
  FillBox(image, textX - margin, barTop - glyphHeight, width, barTop + barHeight + glyphHeight,
          Rgb{255, 255, 255});
  const Rgb ink{0, 0, 0};
  // One pixel larger than the bar on each side; the rows painted next leave just this border
  // black.
  FillBox(image, barX - 1, barTop - 1, barX + barWidth + 1, barTop + barHeight + 1, ink);
  for (int i = 0; i < barHeight; ++i) {
    // The top row is the high end: with 200 rows, i = 0 gives 1 and i = 199 gives 0. A single row
    // would divide by zero, so it takes the middle.
    const double t = barHeight > 1 ? 1.0 - static_cast<double>(i) / (barHeight - 1) : 0.5;
    const Rgb color = look.Flat() ? MapColor(look.Map(), 0.5, look.Surface())
                                  : MapColor(look.Map(), t, look.Surface());
    FillBox(image, barX, barTop + i, barX + barWidth, barTop + i + 1, color);
  }
  const int places[3] = {barTop, barTop + barHeight / 2, barTop + barHeight - 1};
  const int shown = look.Flat() ? 1 : 3;
  for (int k = 0; k < shown; ++k) {
    // A flat range gets one label, the middle one, beside the bar's centre.
    const int index = look.Flat() ? 1 : k;
    const std::string& text = texts[index];
    // Labels end at the same x, one margin left of the bar, and are centred on their row.
    DrawText(image, barX - margin - TextWidth(text, scale), places[index] - glyphHeight / 2, text,
             scale, ink);
  }
}

}  // namespace isoshade
