// The parameter sliders' scale: the ends exact, a reversed range, and every
// position found again from its value.
#include "app/parameter_slider.h"

#include <gtest/gtest.h>

namespace isoshade {
namespace {

TEST(ParameterSlider, EndsExactAndPositionsRoundTrip) {
  EXPECT_EQ(ParameterSliderValue(-1, 1, 0), -1.0);
  EXPECT_EQ(ParameterSliderValue(-1, 1, kParameterSliderSteps), 1.0);
  EXPECT_EQ(ParameterSliderValue(-1, 1, kParameterSliderSteps / 2), 0.0);
  EXPECT_EQ(ParameterSliderValue(0.1, 0.7, kParameterSliderSteps), 0.7);
  EXPECT_EQ(ParameterSliderValue(2, -2, 250), 1.0);  // a reversed range
  for (int position = 0; position <= kParameterSliderSteps; position += 7) {
    EXPECT_EQ(ParameterSliderPosition(-3, 5, ParameterSliderValue(-3, 5, position)), position);
  }
  EXPECT_EQ(ParameterSliderPosition(-1, 1, 7), kParameterSliderSteps);
  EXPECT_EQ(ParameterSliderPosition(-1, 1, -7), 0);
  EXPECT_EQ(ParameterSliderPosition(1, 1, 1), kParameterSliderSteps / 2);
}

}  // namespace
}  // namespace isoshade
