// The colour function's values at the vertices of what the pass with
// options draws, and the look that turns them into colours: three values
// per stored triangle in store order, then three per patch (NaN where the
// function has no value). Made in trace (StoreColorValues), read by
// DrawShadedSurfaceWithOptions and its reference.
#pragma once

#include <span>

#include "view/color_stage.h"

namespace isoshade {

struct VertexColoring {
  const ColorStage* Stage = nullptr;
  std::span<const double> Values;
};

}  // namespace isoshade
