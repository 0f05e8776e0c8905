// A drag on the picture turns the surface (left button) or the light
// (right button), in the desktop program's view window and on the page
// alike. In: the angles when the button went down and the pointer's
// movement since, in pixels. Out: the texts of the horizontal and vertical
// angle.
#pragma once

#include <string>

namespace isoshade {

// Degrees the surface turns per pixel the pointer moves.
inline constexpr double kDegreesPerPixel = 0.5;

struct DragAngles {
  std::string Alfa;
  std::string Beta;
};

// As if the pointer held the surface: right turns it to the left of the
// eye (Alfa falls), down tips its top towards the eye (Beta rises). The
// texts are the shortest within a billionth of a degree, so the sums'
// rounding never shows.
DragAngles TurnByDrag(double pressAlfa, double pressBeta, int dx, int dy);

// Turn (the view window's and the page's button) turns the surface about
// the vertical axis by kTurnStep degrees a frame.
inline constexpr double kTurnStep = 2.0;

// The horizontal angle's text one Turn frame after `alfa`: 360 is taken
// off past a full turn, which keeps the text short, and the text is the
// shortest within a billionth of a degree, so the sums' rounding never
// shows and the digits typed stay as they were.
std::string TurnedAlfa(double alfa);

}  // namespace isoshade
