// Which of the parameters K, N, R, S, T a formula uses. In: the formula
// text. Out: one flag per parameter, in that order.
#pragma once

#include <array>
#include <string_view>

#include "app/panel_fields.h"

namespace isoshade {

// A formula that the language rejects counts as using all five, so that no
// control is taken away while the formula is being typed.
std::array<bool, kParameterCount> UsedParameters(std::string_view formula);

}  // namespace isoshade
