/*
 * Reduces the window to one scale and offset per axis, stored in the view state, so MapX and MapY
 * need SetWindowMapping to have succeeded first.
 */
#include "view/window_mapping.h"

#include "base/messages.h"
#include "view/round_to_pixel.h"

namespace isoshade {

std::string_view SetWindowMapping(ViewState& view, double x1, double x2, double y1, double y2,
                                  int width, int height) {
  const double spanX = x2 - x1;
  const double spanY = y2 - y1;
  if (spanX == 0.0 || spanY == 0.0) return msg::kFloatDivisionByZero;

  view.MapScaleX = static_cast<double>(width) / spanX;
  view.MapScaleY = static_cast<double>(height) / spanY;
  view.MapOffsetX = -x1 * view.MapScaleX;
  // Rows grow downwards while v grows upwards, so MapY subtracts from this offset: y1 = -1, y2 =
  // 3, height 400 give scale 100, offset 300, and v = 0 lands on row 300.
  view.MapOffsetY = y2 * view.MapScaleY;
  return {};
}

std::optional<std::int32_t> MapX(const ViewState& view, double u) {
  std::int32_t column = 0;
  if (!RoundToPixel(view.MapScaleX * u + view.MapOffsetX, column)) return std::nullopt;
  return column;
}

std::optional<std::int32_t> MapY(const ViewState& view, double v) {
  std::int32_t row = 0;
  if (!RoundToPixel(view.MapOffsetY - view.MapScaleY * v, row)) return std::nullopt;
  return row;
}

}  // namespace isoshade
