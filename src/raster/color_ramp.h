// The three channels of a shaded line stepped together: the same single-
// precision increments, running sums and rounding as one ChannelRamp per
// channel, with colours packed as blue | green << 8 | red << 16. On x86-64
// the channels share one SSE2 register, so a step is one addition, one
// rounding and one conversion for all three; every lane computes exactly
// what the scalar ChannelRamp computes, so the bytes are the same.
#pragma once

#include <cstdint>

#include "raster/channel_ramp.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace isoshade {

#if defined(__SSE2__)

class ColorRamp {
 public:
  // Starts at `first` and reaches `last` after `steps` (at least 1) calls of
  // Next.
  ColorRamp(std::uint32_t first, std::uint32_t last, int steps)
      : value_(Channels(first)),
        increment_(_mm_div_ps(_mm_sub_ps(Channels(last), value_),
                              _mm_set1_ps(static_cast<float>(steps)))) {}

  std::uint32_t Next() {
    value_ = _mm_add_ps(value_, increment_);
    // ChannelByte on each lane: round through 2^23, clamp to 0..255.
    const __m128 shift = _mm_set1_ps(8388608.0f);
    __m128 rounded = _mm_sub_ps(_mm_add_ps(value_, shift), shift);
    rounded = _mm_min_ps(_mm_max_ps(rounded, _mm_setzero_ps()), _mm_set1_ps(255.0f));
    const __m128i whole = _mm_cvttps_epi32(rounded);
    const __m128i words = _mm_packs_epi32(whole, whole);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
  }

 private:
  // Lanes blue, green, red and a fourth that stays 0.
  static __m128 Channels(std::uint32_t color) {
    return _mm_cvtepi32_ps(_mm_set_epi32(0, static_cast<int>((color >> 16) & 0xFFu),
                                         static_cast<int>((color >> 8) & 0xFFu),
                                         static_cast<int>(color & 0xFFu)));
  }

  __m128 value_;
  __m128 increment_;
};

#else

class ColorRamp {
 public:
  ColorRamp(std::uint32_t first, std::uint32_t last, int steps)
      : blue_(Channel(first, 0), Channel(last, 0), steps),
        green_(Channel(first, 8), Channel(last, 8), steps),
        red_(Channel(first, 16), Channel(last, 16), steps) {}

  std::uint32_t Next() {
    const std::uint32_t blue = blue_.Next();
    const std::uint32_t green = green_.Next();
    const std::uint32_t red = red_.Next();
    return blue | green << 8 | red << 16;
  }

 private:
  static std::uint8_t Channel(std::uint32_t color, int shift) {
    return static_cast<std::uint8_t>(color >> shift);
  }

  ChannelRamp blue_;
  ChannelRamp green_;
  ChannelRamp red_;
};

#endif

}  // namespace isoshade
