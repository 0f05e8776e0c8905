// In: the 2-D window x1..x2, y1..y2 of the picture plane and the picture's size.
// Out: MapScale*/MapOffset* of the view state; MapX/MapY then give pixel columns/rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/view_state.h"

namespace isoshade {

// u = x1 maps to column 0 and u = x2 to column width (one past the last);
// v = y2 maps to row 0 and v = y1 to row height. Returns
// msg::kFloatDivisionByZero, and changes nothing, when x1 == x2 or y1 == y2;
// otherwise an empty message.
std::string_view SetWindowMapping(ViewState& view, double x1, double x2, double y1, double y2,
                                  int width, int height);

// MapScaleX*u + MapOffsetX and MapOffsetY - MapScaleY*v, rounded to the
// nearest integer with halves going to the even neighbour. Nothing when the
// value is not a number or does not fit a signed 32-bit integer.
std::optional<std::int32_t> MapX(const ViewState& view, double u);
std::optional<std::int32_t> MapY(const ViewState& view, double v);

}  // namespace isoshade
