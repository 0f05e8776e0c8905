// One colour channel stepped along a line in single precision, as the
// shaded lines and the fill's spans carry it: the increment and every
// running sum rounded to a 4-byte float, which decides the rounding ties of
// the pixels.
#pragma once

#include <cstdint>

namespace isoshade {

// Rounds a running channel value to a byte: to the nearest integer, an
// exact half to the even neighbour, then clamped to 0..255. Adding and removing 2^23 rounds any
// float in [0, 2^23) to an integer in the default rounding mode without a library call; a negative
// value comes out at most 0 and a value of 2^23 or more above 255, so both
// clamp as the exact rounding would.
inline std::uint8_t ChannelByte(float value) {
  constexpr float kRoundingShift = 8388608.0f;  // 2^23
  float rounded = (value + kRoundingShift) - kRoundingShift;
  // The clamps as selections, which compile without branches.
  rounded = rounded > 0.0f ? rounded : 0.0f;
  rounded = rounded > 255.0f ? 255.0f : rounded;
  return static_cast<std::uint8_t>(rounded);
}

// One colour channel: starts at `first` and reaches `last` after `steps`
// calls of Next.
struct ChannelRamp {
  ChannelRamp(std::uint8_t first, std::uint8_t last, int steps)
      : Value(static_cast<float>(first)),
        Increment(static_cast<float>(static_cast<int>(last) - static_cast<int>(first)) /
                  static_cast<float>(steps)) {}

  std::uint8_t Next() {
    Value = Value + Increment;
    return ChannelByte(Value);
  }

  float Value;
  float Increment;
};

}  // namespace isoshade
