// In: a formula text (8-bit, any case, "," or "." as decimal point).
// Out: its code string (bytes; functions as single bytes 0xC8..0xD3, a leading
// sign resolved, pi as "P"), or exactly msg::kBadExpression if it is rejected.
#pragma once

#include <string>
#include <string_view>

namespace isoshade {

std::string CheckAndEncode(std::string_view formula);

}  // namespace isoshade
