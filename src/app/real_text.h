// Numbers written back into the panel's fields by the mouse, the sliders and
// the animation. In: a double. Out: a text that the panel's conversion
// (ParseReal, then rounding to double) reads back as that double.
#pragma once

#include <string>

namespace isoshade {

// The shortest such text: 47.5 -> "47.5", 0.25 -> "0.25", -1 -> "-1",
// 1e21 -> "1e+21". Longer forms are tried when the shortest decimal would
// be read back as a neighbour (the reading rounds twice, through the
// extended real). Infinities and NaN give "inf", "-inf", "nan", which the
// panel refuses as it should.
std::string ShortestRealText(double value);

// The shortest text whose number (read as the panel reads it) lies within
// `tolerance` of `value`, written as ShortestRealText writes that number:
// a value computed from a gesture (a slider's step, a pixel of the mouse)
// carries no digits finer than the gesture can mean. 0.7423500000000001
// within 1e-5 -> "0.74235"; -0.7109485714285714 within 6e-4 -> "-0.711";
// 3.3e-17 within 1e-3 -> "0"; a tolerance of 0 gives ShortestRealText(value).
std::string ShortestRealNear(double value, double tolerance);

// ParseReal and the rounding to double of a field that is not narrowed;
// false for a malformed or overflowing text.
bool ReadRealText(const std::string& text, double& value);

}  // namespace isoshade
