// A compiled formula: a flat array of 256 items in evaluation order, every
// entry after the last item an end marker '%'. A plain value; the evaluator
// only reads it.
#pragma once

#include <array>
#include <cstdint>

namespace isoshade {

struct PostfixItem {
  std::uint8_t Code = '%';  // '$' number, variable letter, operator, 0xC7..0xD3, '%' end
  double Value = 0.0;       // the number for '$', otherwise 0
};

inline constexpr int kPostfixCapacity = 256;  // items 0..255
inline constexpr int kMaxPostfixItems = 255;  // at least one end marker follows

using PostfixProgram = std::array<PostfixItem, kPostfixCapacity>;

}  // namespace isoshade
