#include "app/utf8_text.h"

namespace isoshade {

bool IsUtf8(std::string_view text, std::size_t* firstBad) {
  const auto fail = [&](std::size_t at) {
    if (firstBad != nullptr) *firstBad = at;
    return false;
  };
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The length of the sequence and the range its second byte must lie in
    // (narrower than 80..BF where overlong forms, surrogates or values past
    // U+10FFFF would otherwise slip in).
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return fail(i);
    }
    if (size - i < length) return fail(i);
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < low || second > high) return fail(i);
    for (std::size_t k = 2; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next < 0x80 || next > 0xBF) return fail(i);
    }
    i += length;
  }
  return true;
}

}  // namespace isoshade
