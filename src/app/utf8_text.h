// Whether a text is UTF-8, as scene files must be. In: bytes. Out: true, or
// false with the index of the first byte that does not belong to a
// well-formed UTF-8 sequence (overlong forms and surrogates included).
#pragma once

#include <cstddef>
#include <string_view>

namespace isoshade {

bool IsUtf8(std::string_view text, std::size_t* firstBad = nullptr);

}  // namespace isoshade
