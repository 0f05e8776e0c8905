#include "cli/decimal_argument.h"

#include <charconv>
#include <cmath>

namespace isoshade::cli {

bool ParseDecimalArgument(std::string_view text, double& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  // from_chars would accept "inf", "nan" and hexadecimal-looking forms only
  // with other flags; a leading sign after the one we removed is an error.
  if (text.front() == '+') return false;
  double parsed = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, parsed, std::chars_format::general);
  if (ec != std::errc() || ptr != end || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace isoshade::cli
