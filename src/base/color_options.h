// How the surface is coloured beyond its one colour: by a function of the
// point (a height, |grad F|, a curvature or a formula C(x, y, z)) through
// a colour map, with level lines and a legend. Off by default: a default
// ColorOptions colours the surface as before, byte for byte.
#pragma once

#include <string>

namespace isoshade {

enum class ColorBy { Surface, Height, Gradient, MeanCurvature, GaussCurvature, Formula };

// Auto chooses CoolWarm for the curvatures (signed, centred on 0) and
// Viridis for the rest.
enum class ColorMapName { Auto, Viridis, CoolWarm, Lightness };

// More level lines than this are refused: beyond it every pixel would be one.
inline constexpr int kMaxContours = 10000;

struct ColorOptions {
  ColorBy By = ColorBy::Surface;
  int Axis = 2;         // the height's axis: 0, 1, 2 for x, y, z
  std::string Formula;  // C(x, y, z) with K..T, when By is Formula
  ColorMapName Map = ColorMapName::Auto;
  // Given range low < high; otherwise the range of what is drawn.
  bool RangeGiven = false;
  double Low = 0.0;
  double High = 1.0;
  bool Legend = false;
  int Contours = 0;  // level lines at this many evenly spaced values

  bool Active() const { return By != ColorBy::Surface; }

  friend bool operator==(const ColorOptions&, const ColorOptions&) = default;
};

// The map a look draws with.
inline ColorMapName MapOf(const ColorOptions& look) {
  if (look.Map != ColorMapName::Auto) return look.Map;
  const bool curvature = look.By == ColorBy::MeanCurvature || look.By == ColorBy::GaussCurvature;
  return curvature ? ColorMapName::CoolWarm : ColorMapName::Viridis;
}

}  // namespace isoshade
