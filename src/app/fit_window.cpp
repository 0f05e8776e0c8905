#include "app/fit_window.h"

#include <cstdio>

namespace isoshade {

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

Window2D KeepScaleWindow(const Window2D& window, int oldWidth, int width, int height) {
  const double unitsPerPixel = (window.X2 - window.X1) / oldWidth;
  const double centreX = (window.X1 + window.X2) / 2;
  const double centreY = (window.Y1 + window.Y2) / 2;
  return Window2D{centreX - unitsPerPixel * width / 2, centreX + unitsPerPixel * width / 2,
                  centreY - unitsPerPixel * height / 2, centreY + unitsPerPixel * height / 2};
}

std::string BoundText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

}  // namespace isoshade
