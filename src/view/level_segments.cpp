/*
 * Finds where each level between the corners' bands crosses the sides of a triangle, and joins the
 * two crossings with a darkened line. Positions and colours are interpolated with the same share
 * along a side, so they stay matched.
 */
#include "view/level_segments.h"

#include <cmath>
#include <cstdint>

#include "raster/shade_line.h"

namespace isoshade {

namespace {

std::uint8_t Darkened(double a, double b, double s) {
  return static_cast<std::uint8_t>((a + (b - a) * s) * kLevelLineShade);
}

}  // namespace

void DrawLevelSegments(ViewImages& images, const PixelPoint corners[3], const Rgb colors[3],
                       const double values[3], const ColorStage& look) {
  if (!look.HasLines()) return;
  for (int m = 0; m < 3; ++m) {
    if (!std::isfinite(values[m])) return;
  }
  const int bands[3] = {look.BandOf(values[0]), look.BandOf(values[1]), look.BandOf(values[2])};
  int first = bands[0], last = bands[0];
  for (const int band : bands) {
    first = band < first ? band : first;
    last = band > last ? band : last;
  }
  // The line between band k - 1 and band k, for every k the corners span.
  for (int k = first + 1; k <= last; ++k) {
    const double level = look.LevelValue(k);
    PixelPoint ends[2];
    Rgb endColors[2];
    int found = 0;
    for (int m = 0; m < 3 && found < 2; ++m) {
      const int n = (m + 1) % 3;
      // A level that separates the corners leaves one alone on its side, so exactly two sides
      // cross it. Bands 1, 1, 3 give k = 2 and 3, both crossing the sides at the third corner.
      if ((bands[m] < k) == (bands[n] < k)) continue;
      const double s = (level - values[m]) / (values[n] - values[m]);
      // Level 2 between values 1 and 5 gives 0.25, so X from 10 to 30 lands on 15. The clamp keeps
      // the end on the side.
      const double t = s < 0.0 ? 0.0 : (s > 1.0 ? 1.0 : s);
      const PixelPoint& a = corners[m];
      const PixelPoint& b = corners[n];
      ends[found] = PixelPoint{static_cast<std::int32_t>(std::lround(a.X + (b.X - a.X) * t)),
                               static_cast<std::int32_t>(std::lround(a.Y + (b.Y - a.Y) * t))};
      const Rgb& ca = colors[m];
      const Rgb& cb = colors[n];
      endColors[found] = Rgb{Darkened(ca.Red, cb.Red, t), Darkened(ca.Green, cb.Green, t),
                             Darkened(ca.Blue, cb.Blue, t)};
      ++found;
    }
    if (found == 2) ShadeLine(images, ends[0], ends[1], endColors[0], endColors[1]);
  }
}

}  // namespace isoshade
