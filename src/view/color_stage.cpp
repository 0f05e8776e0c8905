#include "view/color_stage.h"

#include <cmath>

#include "raster/color_map.h"

namespace isoshade {

ColorStage::ColorStage(const ColorOptions& look, Rgb surface, const SeenRange& seen)
    : map_(MapOf(look)), surface_(surface), lines_(look.Contours) {
  if (look.RangeGiven) {
    low_ = look.Low;
    high_ = look.High;
  } else if (seen.Seen) {
    low_ = seen.Low;
    high_ = seen.High;
    if (map_ == ColorMapName::CoolWarm) {
      const double m = std::fmax(std::fabs(low_), std::fabs(high_));
      low_ = -m;
      high_ = m;
    }
  }
}

Rgb ColorStage::ColorOf(double value) const {
  if (!std::isfinite(value)) return kNoValueColor;
  const double t = high_ > low_ ? (value - low_) / (high_ - low_) : 0.5;
  return MapColor(map_, t, surface_);
}

int ColorStage::BandOf(double value) const {
  if (!HasLines() || !std::isfinite(value)) return -1;
  // Lines at low + k (high - low) / (N + 1), k = 1..N; the bands outside
  // the range are the first and the last.
  const double place = (value - low_) / (high_ - low_) * (lines_ + 1);
  if (!(place >= 1.0)) return 0;
  if (place >= lines_) return lines_;
  return static_cast<int>(place);
}

}  // namespace isoshade
