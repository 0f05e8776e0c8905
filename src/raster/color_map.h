// In: a colour map, a place t along it (0..1; beyond is clamped, NaN is
// the map's middle) and the surface colour (for the lightness ramp). Out:
// the colour there.
#pragma once

#include "base/color_options.h"
#include "base/rgb.h"

namespace isoshade {

// Viridis (van der Walt and Smith, 2015): dark violet through blue and
// green to yellow, lightness rising evenly, readable in grey. Drawn through
// its colours at nine even places, linearly between them.
// CoolWarm (Moreland, 2009): blue through a light grey at 0.5 to red, for
// a signed quantity centred on 0.
// Lightness: the surface colour from a dark shade through itself at 0.5
// to a pale tint.
// Auto is Viridis here (MapOf resolves it by the colour function).
Rgb MapColor(ColorMapName map, double t, Rgb surface);

}  // namespace isoshade
