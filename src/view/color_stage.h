// In: the look options, the surface colour and the range of the colour
// function over what is drawn (or none seen). Out: the colour of a value
// (before the light shades it), the band of a value between level lines,
// and the range the map spans (for the legend).
#pragma once

#include "base/color_options.h"
#include "base/rgb.h"

namespace isoshade {

// A value that could not be computed (a colour formula failing at the
// point, a vanishing gradient) is drawn in this grey.
inline constexpr Rgb kNoValueColor{128, 128, 128};

// Level lines keep this share of the colour beneath them.
inline constexpr double kLevelLineShade = 0.45;

// The lowest and highest finite value seen; Seen false when none was.
struct SeenRange {
  bool Seen = false;
  double Low = 0.0;
  double High = 0.0;

  void Add(double value) {
    if (!(value - value == 0.0)) return;  // not finite
    if (!Seen || value < Low) Low = value;
    if (!Seen || value > High) High = value;
    Seen = true;
  }
  void Join(const SeenRange& other) {
    if (other.Seen) {
      Add(other.Low);
      Add(other.High);
    }
  }
};

class ColorStage {
 public:
  // The map spans the given range, or the range seen; a diverging map's
  // range seen is made symmetric about 0. A range of one value (or none)
  // colours everything with the map's middle and draws no level line.
  ColorStage(const ColorOptions& look, Rgb surface, const SeenRange& seen);

  // The colour of a value; NaN or infinite: kNoValueColor.
  Rgb ColorOf(double value) const;

  // The band of a value between the level lines, 0 to Contours; -1 when
  // the value is not finite or there are no lines.
  int BandOf(double value) const;

  // The value of level line k (1 to Contours), between bands k - 1 and k.
  double LevelValue(int k) const { return low_ + (high_ - low_) * k / (lines_ + 1); }

  bool HasLines() const { return lines_ > 0 && high_ > low_; }
  bool Flat() const { return !(high_ > low_); }
  double Low() const { return low_; }
  double High() const { return high_; }
  ColorMapName Map() const { return map_; }
  Rgb Surface() const { return surface_; }

 private:
  ColorMapName map_;
  Rgb surface_;
  double low_ = 0.0;
  double high_ = 0.0;
  int lines_ = 0;
};

}  // namespace isoshade
