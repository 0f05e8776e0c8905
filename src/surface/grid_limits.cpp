#include "surface/grid_limits.h"

#include <cmath>

#include "base/view_state.h"
#include "surface/set_grid_step.h"
#include "surface/value_grid.h"

namespace isoshade {

int CountAxisPoints(double lower, double upper, double step) {
  // The same accumulation as the sampling loop, so the count is exactly the
  // number of points it would take. A step too small to change the
  // coordinate (or zero, negative, NaN) cannot run away: counting stops
  // one past the grid's limit.
  double coordinate = lower;
  int points = 0;
  do {
    ++points;
    coordinate = coordinate + step;
  } while (coordinate <= upper && points <= kGridMaxPoints);
  return points;
}

std::string_view CheckGridSettings(const RenderSettings& settings) {
  if (settings.NodalPoints < 2 || settings.NodalPoints > kGridMaxPoints) {
    return msg::kBadNodalPoints;
  }
  const double bounds[6] = {settings.DefX1, settings.DefX2, settings.DefY1,
                            settings.DefY2, settings.DefZ1, settings.DefZ2};
  for (const double bound : bounds) {
    if (!std::isfinite(bound)) return msg::kBadDefinitionSet;
  }

  // The step exactly as the run will compute it. With 1..100 intervals it
  // is positive and finite precisely when the widest range is.
  ViewState scratch;
  SetGridStep(settings, scratch);
  const double step = scratch.StepX;
  if (!(step > 0.0) || !std::isfinite(step)) return msg::kBadDefinitionSet;

  for (int axis = 0; axis < 3; ++axis) {
    const int points = CountAxisPoints(bounds[2 * axis], bounds[2 * axis + 1], step);
    // Fewer than 2 points leave the axis without a cube; more than 101
    // would not fit the grid.
    if (points < 2 || points > kGridMaxPoints) return msg::kBadDefinitionSet;
  }
  return {};
}

}  // namespace isoshade
