/*
 * Turns a place along a scale into a colour by mixing linearly, channel by channel, between
 * neighbouring table entries or between shades of the surface colour.
 */
#include "raster/color_map.h"

#include <cmath>
#include <cstdint>

namespace isoshade {

namespace {

// Viridis at t = 0, 1/8, ..., 1, as sRGB bytes.
constexpr Rgb kViridis[] = {{68, 1, 84},    {71, 45, 123},  {59, 82, 139},
                            {44, 114, 142}, {33, 144, 140}, {39, 173, 129},
                            {93, 200, 99},  {170, 220, 50}, {253, 231, 37}};

// Cool-warm at t = 0, 1/4, 1/2, 3/4, 1.
constexpr Rgb kCoolWarm[] = {
    {59, 76, 192}, {141, 176, 254}, {221, 221, 221}, {244, 154, 123}, {180, 4, 38}};

std::uint8_t Mixed(std::uint8_t a, std::uint8_t b, double s) {
  const double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * s;
  // The added half makes the cast round to nearest; s within 0..1 keeps v within 0..255.
  return static_cast<std::uint8_t>(v + 0.5);
}

Rgb Mixed(Rgb a, Rgb b, double s) {
  return Rgb{Mixed(a.Red, b.Red, s), Mixed(a.Green, b.Green, s), Mixed(a.Blue, b.Blue, s)};
}

template <int N>
Rgb Along(const Rgb (&table)[N], double t) {
  const double place = t * (N - 1);
  int i = static_cast<int>(place);
  // With nine entries, t = 1 gives place 8; i drops to 7, so i + 1 stays in the table and the
  // fraction is 1.
  if (i >= N - 1) i = N - 2;
  return Mixed(table[i], table[i + 1], place - i);
}

}  // namespace

Rgb MapColor(ColorMapName map, double t, Rgb surface) {
  // NaN would pass both clamp comparisons and reach an integer cast, which is undefined for it.
  if (std::isnan(t)) t = 0.5;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  switch (map) {
    case ColorMapName::CoolWarm:
      return Along(kCoolWarm, t);
    case ColorMapName::Lightness: {
      // A fifth of the colour at the dark end, seven tenths of the way to
      // white at the light end.
      const Rgb dark = Mixed(Rgb{0, 0, 0}, surface, 0.2);
      const Rgb light = Mixed(surface, Rgb{255, 255, 255}, 0.7);
      // Each half of t is stretched to 0..1: 0.25 lies midway from dark to surface, 0.75 midway
      // from surface to light.
      return t < 0.5 ? Mixed(dark, surface, 2.0 * t) : Mixed(surface, light, 2.0 * t - 1.0);
    }
    case ColorMapName::Auto:
    case ColorMapName::Viridis:
      break;
  }
  return Along(kViridis, t);
}

}  // namespace isoshade
