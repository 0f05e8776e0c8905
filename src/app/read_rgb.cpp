/*
 * Reads the text in one pass from left to right, with a comma before each channel but the first,
 * and sets the colour only once the whole text is used up.
 */
#include "app/read_rgb.h"

#include <cstddef>

namespace isoshade {

bool ReadRgb(std::string_view text, Rgb& color) {
  int channels[3] = {0, 0, 0};
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (at == text.size() || text[at] != ',') return false;
      ++at;
    }
    std::size_t digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      // More than three digits is no byte, even with leading zeros.
      if (++digits > 3) return false;
      channels[i] = channels[i] * 10 + (text[at] - '0');
      ++at;
    }
    // The digit count refuses an empty channel, as in "1,,2", which would otherwise read as 0.
    if (digits == 0 || channels[i] > 255) return false;
  }
  if (at != text.size()) return false;
  color = Rgb{static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
              static_cast<std::uint8_t>(channels[2])};
  return true;
}

}  // namespace isoshade
