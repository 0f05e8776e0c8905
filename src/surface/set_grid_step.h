// In: the definition set and NodalPoints. Out: StepX = StepY = StepZ, the
// widest range of the definition set divided by NodalPoints - 1.
#pragma once

#include "base/render_settings.h"
#include "base/view_state.h"

namespace isoshade {

void SetGridStep(const RenderSettings& settings, ViewState& state);

}  // namespace isoshade
