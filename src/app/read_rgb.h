// The one reader of a colour typed as text, for every shell: the command
// line's --color and --back-color, the page's colour values and a link's.
// In: "R,G,B". Out: the colour.
#pragma once

#include <string_view>

#include "base/rgb.h"

namespace isoshade {

// Three decimal numbers from 0 to 255, of one to three digits each
// ("255,0,7", "007,10,0"), separated by single commas, nothing else: no
// sign, no space. False for any other text; `color` is then left alone.
bool ReadRgb(std::string_view text, Rgb& color);

}  // namespace isoshade
