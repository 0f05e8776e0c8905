// In: a picture and the look it was coloured with. Out: a legend at the
// picture's right edge: the map as a vertical bar (high at the top) with
// its frame, and the range's low, middle and high values beside it in the
// engine's own digits (DrawText), on a white panel.
#pragma once

#include "raster/bitmap24.h"
#include "view/color_stage.h"

namespace isoshade {

void DrawLegend(Bitmap24& image, const ColorStage& look);

}  // namespace isoshade
