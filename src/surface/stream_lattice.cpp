/*
 * Fixes the sampling lattice before F is evaluated anywhere. SetStreamLattice checks the
 * resolution and bounds, has SetGridStep derive the step from the widest axis, counts each axis
 * with FixedAxisPoints and only then fills the lattice, so a refusal leaves the caller's lattice
 * as it was. The step in the view state is written before the counts are checked and keeps its new
 * value even when an axis is then refused.
 */
#include "surface/stream_lattice.h"

#include <cmath>

#include "base/messages.h"
#include "surface/set_grid_step.h"

namespace isoshade {

namespace {

// How far past the bound the last step may reach, in steps: enough for the
// rounding of the range divided by the step, far less than any real gap.
constexpr double kStepTolerance = 1e-6;

void Accumulate(double lower, double step, int count, std::vector<double>& coordinates) {
  coordinates.resize(static_cast<std::size_t>(count));
  double coordinate = lower;
  for (double& c : coordinates) {
    c = coordinate;
    coordinate = coordinate + step;
  }
}

}  // namespace

int FixedAxisPoints(double lower, double upper, double step) {
  if (!std::isfinite(lower) || !std::isfinite(upper) || !(step > 0.0) || !std::isfinite(step)) {
    return 0;
  }
  // In doubles 0.3 / 0.1 comes out just under 3; the tolerance lifts it over, giving 3 steps and 4
  // points.
  const double steps = std::floor((upper - lower) / step + kStepTolerance);
  if (!(steps >= 0.0)) return upper >= lower ? 1 : 0;
  // Compared while still a double, because converting a quotient beyond int's range, or an
  // infinite one, is undefined.
  if (steps >= kMaxResolution) return kMaxResolution + 1;
  return static_cast<int>(steps) + 1;
}

std::string_view SetStreamLattice(const RenderSettings& settings, int resolution, ViewState& state,
                                  StreamLattice& lattice) {
  if (resolution < kMinResolution || resolution > kMaxResolution) return msg::kBadResolution;
  const double bounds[6] = {settings.DefX1, settings.DefX2, settings.DefY1,
                            settings.DefY2, settings.DefZ1, settings.DefZ2};
  for (const double bound : bounds) {
    if (!std::isfinite(bound)) return msg::kBadDefinitionSet;
  }
  RenderSettings sized = settings;
  sized.NodalPoints = resolution;
  SetGridStep(sized, state);
  const double step = state.StepX;
  // Finite bounds can still lie so far apart that their difference overflows to infinity.
  if (!(step > 0.0) || !std::isfinite(step)) return msg::kBadDefinitionSet;

  int counts[3];
  for (int axis = 0; axis < 3; ++axis) {
    counts[axis] = FixedAxisPoints(bounds[2 * axis], bounds[2 * axis + 1], step);
    // At resolution 101, a range of 0.05 beside a widest one of 10 meets a step of 0.1 and gets
    // one point, hence no cell.
    if (counts[axis] < 2 || counts[axis] > kMaxResolution) return msg::kBadDefinitionSet;
  }
  lattice.CountX = counts[0];
  lattice.CountY = counts[1];
  lattice.CountZ = counts[2];
  lattice.Step = step;
  lattice.LowX = settings.DefX1;
  lattice.LowY = settings.DefY1;
  lattice.LowZ = settings.DefZ1;
  Accumulate(settings.DefX1, step, lattice.CountX, lattice.Xs);
  Accumulate(settings.DefY1, step, lattice.CountY, lattice.Ys);
  Accumulate(settings.DefZ1, step, lattice.CountZ, lattice.Zs);
  return {};
}

}  // namespace isoshade
