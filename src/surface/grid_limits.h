// In: the definition set and the number of grid points. Out: the message that
// refuses settings the fixed 101^3 grid cannot sample, empty when they fit.
#pragma once

#include <string_view>

#include "base/messages.h"
#include "base/render_settings.h"

namespace isoshade {

// The number of points the sampling loop takes along one axis: from `lower`,
// adding `step` each time, while the accumulated coordinate is <= `upper`
// (always at least one). Stops counting at kGridMaxPoints + 1, which then
// means "too many", also when the coordinate makes no progress.
int CountAxisPoints(double lower, double upper, double step);

// Refuses NodalPoints outside 2..101 (kBadNodalPoints) and a definition set
// with a bound that is not finite, a widest range that is not positive, or
// an axis that would get fewer than 2 or more than 101 points with the step
// SetGridStep derives from these settings (kBadDefinitionSet).
std::string_view CheckGridSettings(const RenderSettings& settings);

}  // namespace isoshade
