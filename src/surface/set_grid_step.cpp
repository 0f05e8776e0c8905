#include "surface/set_grid_step.h"

namespace isoshade {

void SetGridStep(const RenderSettings& settings, ViewState& state) {
  // One step for all three axes, so the lattice cells are cubes and a
  // narrower axis simply gets fewer points. A later axis takes over only
  // when its range is strictly wider. The interval count is formed in
  // double so that no NodalPoints can overflow it.
  const double intervals = static_cast<double>(settings.NodalPoints) - 1.0;
  double range = settings.DefX2 - settings.DefX1;
  double step = range / intervals;
  if (settings.DefY2 - settings.DefY1 > range) {
    range = settings.DefY2 - settings.DefY1;
    step = range / intervals;
  }
  if (settings.DefZ2 - settings.DefZ1 > range) {
    range = settings.DefZ2 - settings.DefZ1;
    step = range / intervals;
  }
  state.StepX = step;
  state.StepY = step;
  state.StepZ = step;
}

}  // namespace isoshade
