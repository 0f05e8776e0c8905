// The 2-D window for a picture that is not square, so that nothing is
// stretched and the surface stays in the middle. In: the window's bounds
// as numbers and the picture's size. Out: new bounds (the upper y bound
// then follows from the others as SetY2 computes it) and their texts.
#pragma once

#include <string>

namespace isoshade {

struct Window2D {
  double X1 = 0.0;
  double X2 = 0.0;
  double Y1 = 0.0;
  double Y2 = 0.0;
};

// The square window x1..x2, y1..y1 + (x2 - x1) (what a square picture
// shows) widened for a wide picture or heightened for a tall one about its
// centre, to width x height's aspect. A square picture keeps it.
Window2D FitSquareWindow(double x1, double x2, double y1, int width, int height);

// The window for a picture resized from `oldWidth` pixels wide to width x
// height at the same scale (units per pixel, from the old width and
// x1..x2) about the same centre: the resized picture shows more or less of
// the plane, never stretched.
Window2D KeepScaleWindow(const Window2D& window, int oldWidth, int width, int height);

// A bound as a field's text: the shortest decimal that reads back to it
// (at most 10 significant digits).
std::string BoundText(double value);

}  // namespace isoshade
