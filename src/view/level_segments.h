// In: a triangle drawn whole by the plain fill (its pixel corners, their
// shaded colours), the colour function's values at its corners and the
// look's level lines. Out: each level line crossing the triangle drawn as
// one segment between the two sides it crosses (ShadeLine), its colour
// the colour beneath at each end darkened to kLevelLineShade. Drawn
// right after the triangle, so a triangle drawn later covers the segment
// as it covers the triangle.
#pragma once

#include "base/rgb.h"
#include "raster/pixel_point.h"
#include "raster/view_images.h"
#include "view/color_stage.h"

namespace isoshade {

void DrawLevelSegments(ViewImages& images, const PixelPoint corners[3], const Rgb colors[3],
                       const double values[3], const ColorStage& look);

}  // namespace isoshade
