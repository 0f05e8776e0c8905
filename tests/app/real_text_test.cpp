// Numbers written into the panel's fields by a gesture: the shortest text
// within the gesture's resolution, read back by the panel's own reading.
#include "app/real_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/fit_window.h"
#include "app/parameter_slider.h"

namespace isoshade {
namespace {

TEST(ShortestRealNear, GivesTheShortestTextWithinTheTolerance) {
  const struct {
    double Value;
    double Tolerance;
    const char* Text;
  } cases[] = {
      {0.7423500000000001, 0.05 / 4000, "0.74235"},  // 0.7 to 0.75, slider at 847
      {0.7423500000000001, 0.0, "0.7423500000000001"},
      {-0.7109485714285714, 6e-4, "-0.711"},  // a zoom bound, an eighth of a pixel
      {-0.7109485714285714, 1e-9, "-0.710948571"},
      {2.142857142857143, 5e-4, "2.143"},
      {0.30000000000000004, 1e-12, "0.3"},  // 0.1 + 0.2
      {3.3e-17, 1e-3, "0"},                 // the origin, moved by rounding
      {-3.3e-17, 1e-3, "0"},
      {0.98, 0.03, "1"},
      {1234567.0, 40.0, "1234600"},
      {1e21, 0.0, "1e+21"},
      {47.5, 0.1, "47.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::string text = ShortestRealNear(c.Value, c.Tolerance);
    EXPECT_EQ(text, c.Text);
    double read = 0.0;
    ASSERT_TRUE(ReadRealText(text, read));
    EXPECT_LE(std::fabs(read - c.Value), c.Tolerance);
    EXPECT_EQ(ShortestRealText(read), text);  // the text is the shortest of what it reads as
  }
}

TEST(ParameterSliderText, IsShortAndReadsBackToItsPosition) {
  const struct {
    double From;
    double To;
    int Position;
    const char* Text;
  } cases[] = {
      {0.7, 0.75, 847, "0.74235"},  // the sum gives 0.7423500000000001
      {-1, 1, 333, "-0.334"},
      {-1, 1, 750, "0.5"},
      {2, 3, 100, "2.1"},
      {0.3, 0.75, 17, "0.3076"},  // within a quarter step of 0.30765,
      {0.7, 0.75, 0, "0.7"},
      {0.7, 0.75, kParameterSliderSteps, "0.75"},
      {0.123456789, 0.2, 0, "0.123456789"},  // the ends exactly
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ParameterSliderText(c.From, c.To, c.Position), c.Text);
  }
  // Every position of a few ranges: the text puts the slider back where it
  // was, and lies within a quarter step of the position's value.
  const double ranges[][2] = {{0.7, 0.75}, {0.02, 0.03}, {-0.9, 1.4}, {16, 0.1}, {-1, 1}};
  for (const auto& range : ranges) {
    for (int position = 0; position <= kParameterSliderSteps; ++position) {
      const std::string text = ParameterSliderText(range[0], range[1], position);
      double read = 0.0;
      ASSERT_TRUE(ReadRealText(text, read)) << text;
      ASSERT_EQ(ParameterSliderPosition(range[0], range[1], read), position) << text;
      ASSERT_LE(std::fabs(read - ParameterSliderValue(range[0], range[1], position)),
                std::fabs(range[1] - range[0]) / kParameterSliderSteps / 4)
          << text;
    }
  }
}

TEST(NextPlayPosition, RunsToEachEndAndBackOnceAFrame) {
  // From the start: 0, a step at a time to the last position, back to 0,
  // and on again; each end is shown once.
  std::vector<int> positions;
  PlayPosition at{kPlayStart, 1};
  for (int frame = 0; frame < 2 * kParameterSliderSteps / kPlayStep + 2; ++frame) {
    at = NextPlayPosition(at.Position, at.Direction);
    positions.push_back(at.Position);
  }
  const int steps = kParameterSliderSteps / kPlayStep;
  ASSERT_EQ(positions.size(), static_cast<std::size_t>(2 * steps + 2));
  EXPECT_EQ(positions.front(), 0);
  EXPECT_EQ(positions[steps], kParameterSliderSteps);
  EXPECT_EQ(positions[steps + 1], kParameterSliderSteps - kPlayStep);
  EXPECT_EQ(positions[2 * steps], 0);
  EXPECT_EQ(positions[2 * steps + 1], kPlayStep);
  EXPECT_EQ(std::count(positions.begin(), positions.end(), kParameterSliderSteps), 1);
}

TEST(PixelBoundText, KeepsTheBoundWithinAnEighthOfAPixel) {
  // The wheel's window about a pointer off the centre: long doubles.
  const ZoomResult zoom = ZoomWindow(Window2D{-1.5, 1.5, -1.5, 1.5}, 123, 77, 500, 500, 3);
  ASSERT_TRUE(zoom.WithinLimits);
  const double across = zoom.Window.X2 - zoom.Window.X1;
  for (const double bound : {zoom.Window.X1, zoom.Window.X2, zoom.Window.Y1}) {
    const std::string text = PixelBoundText(bound, across, 500);
    SCOPED_TRACE(text);
    EXPECT_LE(text.size(), 7u);
    double read = 0.0;
    ASSERT_TRUE(ReadRealText(text, read));
    EXPECT_LE(std::fabs(read - bound), across / 500 / 8);
  }
  EXPECT_EQ(PixelBoundText(-0.7109485714285714, 2.4, 500), "-0.711");
  EXPECT_EQ(PixelBoundText(-1.8000000000000003, 3.6, 600), "-1.8");
}

TEST(RealText, ShortestTextReadsBackAsTheValue) {
  const struct {
    double Value;
    const char* Text;
  } cases[] = {{47.5, "47.5"}, {0.25, "0.25"}, {-1.0, "-1"},    {0.0, "0"},
               {60.0, "60"},   {0.1, "0.1"},   {1e21, "1e+21"}, {-0.004, "-0.004"}};
  for (const auto& c : cases) EXPECT_EQ(ShortestRealText(c.Value), c.Text);
  std::mt19937_64 random(5);
  for (int i = 0; i < 20000; ++i) {
    double value = 0.0;
    const std::uint64_t bits = random();
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    double read = 0.0;
    const std::string text = ShortestRealText(value);
    ASSERT_TRUE(ReadRealText(text, read)) << text;
    ASSERT_EQ(read, value) << text;
  }
  // Slider values, as the sliders write them.
  for (int position = 0; position <= kParameterSliderSteps; ++position) {
    const double value = ParameterSliderValue(-1, 1, position);
    double read = 0.0;
    ASSERT_TRUE(ReadRealText(ShortestRealText(value), read));
    ASSERT_EQ(read, value);
  }
}

TEST(RealText, Reading) {
  double value = 0.0;
  EXPECT_TRUE(ReadRealText("1.2e-05", value));
  EXPECT_FALSE(ReadRealText("1,5", value));
  EXPECT_FALSE(ReadRealText("", value));
  EXPECT_FALSE(ReadRealText("1e400", value));
}

}  // namespace
}  // namespace isoshade
