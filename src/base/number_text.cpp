#include "base/number_text.h"

#include <charconv>
#include <cmath>

namespace isoshade {

namespace {

// Enough for the widest fixed form asked for: a double below 1e309 has at
// most 309 digits before the point.
constexpr int kWholeDigits = 310;

}  // namespace

std::string FixedText(double value, int decimals) {
  std::string text(static_cast<std::size_t>(kWholeDigits + 2 + decimals), '\0');
  const std::to_chars_result end = std::to_chars(text.data(), text.data() + text.size(), value,
                                                 std::chars_format::fixed, decimals);
  text.resize(static_cast<std::size_t>(end.ptr - text.data()));
  return text;
}

std::string GeneralText(double value, int significant) {
  char text[64];
  const std::to_chars_result end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, significant);
  return std::string(text, end.ptr);
}

}  // namespace isoshade
