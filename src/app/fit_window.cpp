/*
 * Computes the bounds of the 2-D window for a new picture shape, a resize or a wheel zoom, and
 * converts bounds between field texts and doubles. RefitWindow reduces its case to a square and
 * hands it to FitSquareWindow; ZoomWindowTexts runs ZoomWindow and rounds its result through
 * PixelBoundText. The functions keep no state, and the picture sizes they divide by must not be 0.
 */
#include "app/fit_window.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "app/parse_real.h"
#include "app/real_text.h"
#include "base/number_text.h"

namespace isoshade {

// For x from -2 to 2, y1 = -2 and an 800 x 400 picture, side is 4 and half is 4 * 800 / 400 / 2 =
// 4, so x becomes -4..4 while y stays -2..2: 0.01 units per pixel both ways. The product starts
// from the double side, which keeps the integer sizes from dividing as integers.
Window2D FitSquareWindow(double x1, double x2, double y1, int width, int height) {
  const double side = x2 - x1;
  Window2D window{x1, x2, y1, y1 + side};
  if (width > height) {
    const double centre = (x1 + x2) / 2;
    const double half = side * width / height / 2;
    window.X1 = centre - half;
    window.X2 = centre + half;
  } else if (height > width) {
    const double centre = y1 + side / 2;
    const double half = side * height / width / 2;
    window.Y1 = centre - half;
    window.Y2 = centre + half;
  }
  return window;
}

Window2D RefitWindow(const Window2D& window, int width0, int height0, int width, int height) {
  if (width0 == height0) return FitSquareWindow(window.X1, window.X2, window.Y1, width, height);
  const double across = window.X2 - window.X1;
  const double up = across * height0 / width0;  // the window's height, as SetY2 makes it
  // The shorter side's span: -4..4 across 800 x 400 has up = 4, so the square is 4 wide and a
  // change to 400 x 400 gives -2..2.
  const double side = width0 < height0 ? across : up;
  const double centreX = (window.X1 + window.X2) / 2;
  const double centreY = window.Y1 + up / 2;
  return FitSquareWindow(centreX - side / 2, centreX + side / 2, centreY - side / 2, width, height);
}

// Reads Y2, unlike RefitWindow, so all four bounds must be set. With -2..2 over 400 pixels a unit
// is 100 pixels, and a width of 600 gives -3..3.
Window2D KeepScaleWindow(const Window2D& window, int oldWidth, int width, int height) {
  const double unitsPerPixel = (window.X2 - window.X1) / oldWidth;
  const double centreX = (window.X1 + window.X2) / 2;
  const double centreY = (window.Y1 + window.Y2) / 2;
  return Window2D{centreX - unitsPerPixel * width / 2, centreX + unitsPerPixel * width / 2,
                  centreY - unitsPerPixel * height / 2, centreY + unitsPerPixel * height / 2};
}

namespace {

// Parses everything once before storing anything, so that a malformed last text can't leave the
// earlier bounds already changed.
bool ReadBounds(std::initializer_list<std::pair<std::string_view, double*>> bounds) {
  for (const auto& [text, value] : bounds) {
    if (ParseReal(text).ErrorPosition != 0) return false;
  }
  for (const auto& [text, value] : bounds) *value = static_cast<double>(ParseReal(text).Value);
  return true;
}

}  // namespace

bool ReadWindowCorner(std::string_view x1, std::string_view x2, std::string_view y1,
                      Window2D& window) {
  return ReadBounds({{x1, &window.X1}, {x2, &window.X2}, {y1, &window.Y1}});
}

bool ReadWindow(std::string_view x1, std::string_view x2, std::string_view y1, std::string_view y2,
                Window2D& window) {
  // Compared as read, in the extended real.
  if (ParseReal(x1).Value == ParseReal(x2).Value) return false;
  return ReadBounds({{x1, &window.X1}, {x2, &window.X2}, {y1, &window.Y1}, {y2, &window.Y2}});
}

ZoomResult ZoomWindow(const Window2D& window, int atX, int atY, int width, int height,
                      int notches) {
  const double x1 = window.X1;
  const double x2 = window.X2;
  const double y1 = window.Y1;
  const double y2 = window.Y2;
  // The point of the picture plane under the pointer stays where it is.
  const double u = x1 + (x2 - x1) * (atX / static_cast<double>(width));
  // Pixel rows count downwards from the top, so atY = 0 lies on y2.
  const double v = y2 - (y2 - y1) * (atY / static_cast<double>(height));
  // One notch up gives 0.8, one notch down 1.25.
  const double scale = std::pow(kZoomPerNotch, -notches);
  const double newWidth = std::fabs(x2 - x1) * scale;
  // Only the width is held to the limits. The isfinite test is there for NaN, which passes both
  // comparisons.
  if (newWidth < kNarrowestWindow || newWidth > kWidestWindow || !std::isfinite(newWidth)) {
    return {};
  }
  // Each bound keeps its direction from (u, v) and has its distance scaled. With x from 0 to 10, u
  // = 2 and one notch in, the bounds become 0.4 and 8.4, and u is still a fifth of the way across.
  return {true, Window2D{u + (x1 - u) * scale, u + (x2 - u) * scale, v + (y1 - v) * scale,
                         v + (y2 - v) * scale}};
}

ZoomTexts ZoomWindowTexts(const Window2D& window, int atX, int atY, int width, int height,
                          int notches) {
  const ZoomResult zoom = ZoomWindow(window, atX, atY, width, height, notches);
  if (!zoom.WithinLimits) return {};
  // The new width sets the rounding for y1 too, since a pixel spans the same units both ways.
  const double across = zoom.Window.X2 - zoom.Window.X1;
  return {true, PixelBoundText(zoom.Window.X1, across, width),
          PixelBoundText(zoom.Window.X2, across, width),
          PixelBoundText(zoom.Window.Y1, across, width)};
}

std::string BoundText(double value) { return GeneralText(value, 10); }

// A window 4 wide over 400 pixels allows 4 / 400 / 8 = 0.00125. fabs keeps this positive when x1
// is above x2.
std::string PixelBoundText(double value, double windowWidth, int pictureWidth) {
  return ShortestRealNear(value, std::fabs(windowWidth) / pictureWidth / 8);
}

}  // namespace isoshade
