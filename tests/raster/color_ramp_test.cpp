/*
 * Checks that ColorRamp, which steps three channels in one packed value, gives the same bytes as
 * three separate ChannelRamp objects. Both tests feed end colours and lengths to ExpectSameSteps,
 * which advances all four ramps in lockstep, so one missed call would shift every later
 * comparison.
 */
#include "raster/color_ramp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "raster/channel_ramp.h"

namespace isoshade {
namespace {

// Blue is the lowest byte: (1, 2, 3) packs to 0x010203.
std::uint32_t Packed(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return blue | static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(red) << 16;
}

// Every step of the three channels together against one ChannelRamp per
// channel: the packed bytes must agree exactly, ties and clamps included.
void ExpectSameSteps(std::uint8_t r1, std::uint8_t g1, std::uint8_t b1, std::uint8_t r2,
                     std::uint8_t g2, std::uint8_t b2, int steps) {
  ColorRamp together(Packed(r1, g1, b1), Packed(r2, g2, b2), steps);
  ChannelRamp red(r1, r2, steps);
  ChannelRamp green(g1, g2, steps);
  ChannelRamp blue(b1, b2, steps);
  for (int k = 1; k <= steps; ++k) {
    const std::uint8_t b = blue.Next();
    const std::uint8_t g = green.Next();
    const std::uint8_t r = red.Next();
    ASSERT_EQ(together.Next(), Packed(r, g, b))
        << "from " << int{r1} << "," << int{g1} << "," << int{b1} << " to " << int{r2} << ","
        << int{g2} << "," << int{b2} << " in " << steps << " steps, step " << k;
  }
}

TEST(ColorRampTest, ExtremesAndShortRampsMatchTheChannelRamps) {
  for (int steps : {1, 2, 3, 7, 254, 255, 256, 499, 510}) {
    ExpectSameSteps(0, 0, 0, 255, 255, 255, steps);
    ExpectSameSteps(255, 255, 255, 0, 0, 0, steps);
    ExpectSameSteps(0, 255, 1, 255, 0, 254, steps);
    ExpectSameSteps(10, 150, 255, 10, 150, 255, steps);  // constant
    ExpectSameSteps(1, 2, 3, 2, 3, 4, steps);            // rounding ties at halves
  }
}

TEST(ColorRampTest, RandomRampsMatchTheChannelRamps) {
  std::mt19937 random(2026);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(1, 700);
  for (int i = 0; i < 20000; ++i) {
    const auto c = [&] { return static_cast<std::uint8_t>(byte(random)); };
    // Declarators are evaluated left to right, so the draws keep a fixed order and the seed
    // reproduces the same ramps.
    const std::uint8_t r1 = c(), g1 = c(), b1 = c(), r2 = c(), g2 = c(), b2 = c();
    ExpectSameSteps(r1, g1, b1, r2, g2, b2, length(random));
    // A fatal assertion leaves only the helper; without this check the loop would go on after a
    // mismatch.
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace isoshade
