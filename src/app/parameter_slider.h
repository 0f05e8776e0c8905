// A parameter's slider: integer positions over the range its two fields
// give. In: the range's ends and a position (or a value). Out: the value at
// that position (or the position nearest a value).
#pragma once

namespace isoshade {

// Positions 0..kParameterSliderSteps; the middle is the middle of the range.
inline constexpr int kParameterSliderSteps = 1000;

// from at 0 and to at the last position exactly, evenly between.
double ParameterSliderValue(double from, double to, int position);

// The position whose value lies nearest `value`, clamped to the slider.
int ParameterSliderPosition(double from, double to, double value);

}  // namespace isoshade
