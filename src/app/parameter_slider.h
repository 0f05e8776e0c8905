// A parameter's slider: integer positions over the range its two fields
// give. In: the range's ends and a position (or a value). Out: the value at
// that position (or the position nearest a value).
#pragma once

#include <string>

namespace isoshade {

// Positions 0..kParameterSliderSteps; the middle is the middle of the range.
inline constexpr int kParameterSliderSteps = 1000;

// from at 0 and to at the last position exactly, evenly between.
double ParameterSliderValue(double from, double to, int position);

// The text the value field takes at `position`: the shortest decimal within
// a quarter of a step of the value there (0.7 to 0.75 at 847 gives
// "0.74235", not "0.7423500000000001"), the ends' values exactly. It
// reads back to the same position.
std::string ParameterSliderText(double from, double to, int position);

// Play moves a slider by kPlayStep positions a frame, to one end and back
// again: starting from kPlayStart with direction 1, the first frame lands
// on position 0.
inline constexpr int kPlayStep = kParameterSliderSteps / 100;
inline constexpr int kPlayStart = -kPlayStep;
struct PlayPosition {
  int Position = 0;
  int Direction = 1;  // 1 towards the last position, -1 back
};
// The next frame's position after `position` moving in `direction`,
// turning at either end.
PlayPosition NextPlayPosition(int position, int direction);

// The position whose value lies nearest `value`, clamped to the slider.
int ParameterSliderPosition(double from, double to, double value);

}  // namespace isoshade
