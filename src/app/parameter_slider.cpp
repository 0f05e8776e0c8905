/*
 * Converts between slider positions and parameter values, and steps the slider for playback. The
 * value at a position feeds its text, while the reverse conversion divides by the signed range, so
 * a reversed range works too: 0.5 in 1 to -1 gives 250.
 */
#include "app/parameter_slider.h"

#include <algorithm>
#include <cmath>

#include "app/real_text.h"

namespace isoshade {

double ParameterSliderValue(double from, double to, int position) {
  if (position <= 0) return from;
  if (position >= kParameterSliderSteps) return to;
  // Both ends weighted by whole numbers and one division: for ends typed
  // with few digits the result is the nearest double to a short decimal
  // (-1 to 1 at 333 gives -0.334, not -0.33399999999999996).
  const double steps = kParameterSliderSteps;
  const double weight = position;
  return (from * (steps - weight) + to * weight) / steps;
}

std::string ParameterSliderText(double from, double to, int position) {
  const double value = ParameterSliderValue(from, to, position);
  if (position <= 0 || position >= kParameterSliderSteps) return ShortestRealText(value);
  // For 0.7 to 0.75 the tolerance is 0.05 / 1000 / 4 = 0.0000125.
  return ShortestRealNear(value, std::fabs(to - from) / kParameterSliderSteps / 4);
}

int ParameterSliderPosition(double from, double to, double value) {
  // Equal ends would divide by zero below, so the middle, 500, is returned.
  if (!(to != from) || !std::isfinite(value)) return kParameterSliderSteps / 2;
  const double fraction = (value - from) / (to - from);
  // Written negated so that a NaN fraction ends here and never reaches lround.
  if (!(fraction > 0.0)) return 0;
  if (!(fraction < 1.0)) return kParameterSliderSteps;
  return static_cast<int>(std::lround(fraction * kParameterSliderSteps));
}

PlayPosition NextPlayPosition(int position, int direction) {
  PlayPosition next{position + direction * kPlayStep, direction};
  // From 1000 upwards, 1010 turns into 990, so the end position is not shown twice.
  if (next.Position > kParameterSliderSteps) {
    next.Direction = -1;
    next.Position = kParameterSliderSteps - kPlayStep;
  } else if (next.Position < 0) {
    next.Direction = 1;
    next.Position = std::min(kPlayStep, kParameterSliderSteps);
    if (next.Position < 0) next.Position = 0;
  }
  return next;
}

}  // namespace isoshade
