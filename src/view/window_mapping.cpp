#include "view/window_mapping.h"

#include <cmath>
#include <limits>

#include "base/messages.h"

namespace isoshade {

namespace {

// Rounds to the nearest integer, an exact half to the even neighbour (the
// default rounding mode, which nothing in the program changes), and refuses
// what a 32-bit pixel coordinate cannot hold instead of converting it.
std::optional<std::int32_t> RoundToPixel(double raw) {
  const double rounded = std::nearbyint(raw);
  constexpr double kLowest = static_cast<double>(std::numeric_limits<std::int32_t>::min());
  constexpr double kHighest = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  if (!(rounded >= kLowest && rounded <= kHighest)) return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

std::string_view SetWindowMapping(ViewState& view, double x1, double x2, double y1, double y2,
                                  int width, int height) {
  const double spanX = x2 - x1;
  const double spanY = y2 - y1;
  if (spanX == 0.0 || spanY == 0.0) return msg::kFloatDivisionByZero;

  view.MapScaleX = static_cast<double>(width) / spanX;
  view.MapScaleY = static_cast<double>(height) / spanY;
  view.MapOffsetX = -x1 * view.MapScaleX;
  view.MapOffsetY = y2 * view.MapScaleY;
  return {};
}

std::optional<std::int32_t> MapX(const ViewState& view, double u) {
  return RoundToPixel(view.MapScaleX * u + view.MapOffsetX);
}

std::optional<std::int32_t> MapY(const ViewState& view, double v) {
  return RoundToPixel(view.MapOffsetY - view.MapScaleY * v);
}

}  // namespace isoshade
