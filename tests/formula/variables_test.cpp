#include "formula/variables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace isoshade {
namespace {

// Of all 256 code bytes, exactly the eight letters are variables, and the
// five parameters among them.
TEST(Variables, ExactlyTheEightLettersOfWhichFiveAreParameters) {
  constexpr std::string_view kVariables = "KNRSTXYZ";
  constexpr std::string_view kParameters = "KNRST";
  for (int c = 0; c < 256; ++c) {
    const auto code = static_cast<std::uint8_t>(c);
    // Code 0 is expected to be no variable: the views leave out the literal's terminating zero, so
    // find does not match it.
    const char letter = static_cast<char>(c);
    EXPECT_EQ(variable::IsVariable(code), kVariables.find(letter) != std::string_view::npos) << c;
    EXPECT_EQ(variable::IsParameter(code), kParameters.find(letter) != std::string_view::npos) << c;
  }
}

TEST(Variables, EachParameterReadsItsOwnField) {
  ViewState state;
  state.ParamK = 1.5;
  state.ParamN = -2.0;
  state.ParamR = 3.25;
  state.ParamS = 4e10;
  state.ParamT = -0.125;
  // Through the record the evaluators take.
  const FormulaParameters parameters = variable::ParametersOf(state);
  EXPECT_EQ(variable::ParameterValue(parameters, 'K'), 1.5);
  EXPECT_EQ(variable::ParameterValue(parameters, 'N'), -2.0);
  EXPECT_EQ(variable::ParameterValue(parameters, 'R'), 3.25);
  EXPECT_EQ(variable::ParameterValue(parameters, 'S'), 4e10);
  EXPECT_EQ(variable::ParameterValue(parameters, 'T'), -0.125);
}

}  // namespace
}  // namespace isoshade
