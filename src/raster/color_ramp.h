// The three channels of a shaded line stepped together: the same single-
// precision increments, running sums and rounding as one ChannelRamp per
// channel, with colours packed as blue | green << 8 | red << 16. On x86-64
// the channels share one SSE2 register, so a step is one addition, one
// rounding and one conversion for all three; every lane computes exactly
// what the scalar ChannelRamp computes, so the bytes are the same. The
// browser build (WebAssembly with -msimd128) does the same in one v128
// with WebAssembly's own instructions: emscripten's SSE2 emulation gives
// the same bytes but spends more on x86's rules for the clamps and the
// conversion than the scalar ramp does.
#pragma once

#include <cstdint>

#include "raster/channel_ramp.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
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

#elif defined(__wasm_simd128__)

class ColorRamp {
 public:
  ColorRamp(std::uint32_t first, std::uint32_t last, int steps)
      : value_(Channels(first)),
        increment_(wasm_f32x4_div(wasm_f32x4_sub(Channels(last), value_),
                                  wasm_f32x4_splat(static_cast<float>(steps)))) {}

  std::uint32_t Next() {
    value_ = wasm_f32x4_add(value_, increment_);
    const v128_t shift = wasm_f32x4_splat(8388608.0f);
    v128_t rounded = wasm_f32x4_sub(wasm_f32x4_add(value_, shift), shift);
    // ChannelByte on each lane: pmax(0, x) is x > 0 ? x : 0 and pmin(x, 255)
    // is 255 < x ? 255 : x, its two selections; the conversion then sees
    // whole numbers 0..255 only.
    rounded = wasm_f32x4_pmax(wasm_f32x4_splat(0.0f), rounded);
    rounded = wasm_f32x4_pmin(rounded, wasm_f32x4_splat(255.0f));
    const v128_t whole = wasm_i32x4_trunc_sat_f32x4(rounded);
    const v128_t words = wasm_i16x8_narrow_i32x4(whole, whole);
    return static_cast<std::uint32_t>(
        wasm_i32x4_extract_lane(wasm_u8x16_narrow_i16x8(words, words), 0));
  }

 private:
  // Lanes blue, green, red and a fourth that stays 0.
  static v128_t Channels(std::uint32_t color) {
    return wasm_f32x4_convert_i32x4(wasm_i32x4_make(static_cast<int>(color & 0xFFu),
                                                    static_cast<int>((color >> 8) & 0xFFu),
                                                    static_cast<int>((color >> 16) & 0xFFu), 0));
  }

  v128_t value_;
  v128_t increment_;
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
