// The 2-D window for a picture that is not square, so that nothing is
// stretched and the surface stays in the middle, for a picture that
// changes its size, and for a turn of the mouse wheel. In: the window's bounds as texts or numbers
// and the picture's size. Out: new bounds (the upper y bound then follows from the others as SetY2
// computes it) and their texts.
#pragma once

#include <string>
#include <string_view>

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

// The window of a width0 x height0 picture (x1..x2 across, from y1 up, as
// SetY2 completes it) made for a width x height picture as FitSquareWindow
// makes it: the square that the shorter side spans about the window's
// centre, widened or heightened to the new aspect. From a square picture
// it is FitSquareWindow(x1, x2, y1, width, height) itself, so the panel
// changing Size from a square writes what `render --size` draws.
Window2D RefitWindow(const Window2D& window, int width0, int height0, int width, int height);

// The window for a picture resized from `oldWidth` pixels wide to width x
// height at the same scale (units per pixel, from the old width and
// x1..x2) about the same centre: the resized picture shows more or less of
// the plane, never stretched.
Window2D KeepScaleWindow(const Window2D& window, int oldWidth, int width, int height);

// The bounds x1, x2 and y1 read from their texts (ParseReal, the extended
// value cast to double); y2 is left alone, for it follows from the others.
// False when a text is malformed; `window` is then left alone.
bool ReadWindowCorner(std::string_view x1, std::string_view x2, std::string_view y1,
                      Window2D& window);

// All four bounds read so; false also when x1 and x2 are the same number
// (a window without width has no scale to keep).
bool ReadWindow(std::string_view x1, std::string_view x2, std::string_view y1, std::string_view y2,
                Window2D& window);

// One notch of the wheel scales the window by this (out) or its inverse (in).
inline constexpr double kZoomPerNotch = 1.25;
// The y2 field keeps two decimals: a window narrower than this would
// distort the picture's aspect by more than 5 %, and one much wider than
// this is no view.
inline constexpr double kNarrowestWindow = 0.1;
inline constexpr double kWidestWindow = 1e6;

struct ZoomResult {
  bool WithinLimits = false;  // false: the window would leave kNarrowestWindow..kWidestWindow
  Window2D Window;            // the zoomed window (the panel sets Y2 with SetY2)
};

// The window scaled by kZoomPerNotch^-notches (up, positive, zooms in)
// about the point of the picture plane under the pixel (atX, atY) of a
// width x height picture, which stays where it is.
ZoomResult ZoomWindow(const Window2D& window, int atX, int atY, int width, int height, int notches);

// A zoom as the fields take it: the bounds x1, x2 and y1 of ZoomWindow's
// window written by PixelBoundText (y2 follows from them as SetY2
// computes it).
struct ZoomTexts {
  bool WithinLimits = false;  // false: as ZoomResult's, and no texts
  std::string X1;
  std::string X2;
  std::string Y1;
};
ZoomTexts ZoomWindowTexts(const Window2D& window, int atX, int atY, int width, int height,
                          int notches);

// A bound as a field's text: the shortest decimal that reads back to it
// (at most 10 significant digits).
std::string BoundText(double value);

// A bound of a window `windowWidth` units across a `pictureWidth`-pixel
// picture, as moved by the mouse (zoom, resizing the view window): the
// shortest decimal within an eighth of a pixel (ShortestRealNear), so
// that the field holds no digit finer than the mouse could mean, and the
// window read back from the texts draws within an eighth of a pixel of
// the one computed.
std::string PixelBoundText(double value, double windowWidth, int pictureWidth);

}  // namespace isoshade
