// The checks both programs make before recording an animation: which input
// fails first, with its bounds, and the request filled only when all pass.
#include "app/animation_request.h"

#include <gtest/gtest.h>

namespace isoshade {
namespace {

// One row of the table: the inputs and the exact check they must give. Min and Max stay 0 in rows
// that list no bounds, and the test compares them too, so a check that fails on Parameter, Range
// or EmptyRange must report 0 and 0.
struct RequestCase {
  const char* Name;
  AnimationInputs Inputs;
  AnimationInput Failing;
  int Min = 0;
  int Max = 0;
};

// The default 25 frames per second lies within 1 to 100, so a row that gives only a frame count
// can fail on nothing else.
AnimationInputs Turn(int frames, int fps = 25) {
  AnimationInputs inputs;
  inputs.Turn = true;
  inputs.Frames = frames;
  inputs.Fps = fps;
  return inputs;
}

// The ends are passed as text, since reading them is part of what is checked. The parameter is an
// index: 0 to 4 pass, while -1 and 5 are refused.
AnimationInputs Sweep(int parameter, const char* from, const char* to, int frames = 10,
                      int fps = 25) {
  AnimationInputs inputs;
  inputs.Parameter = parameter;
  inputs.From = from;
  inputs.To = to;
  inputs.Frames = frames;
  inputs.Fps = fps;
  return inputs;
}

class AnimationRequestTest : public testing::TestWithParam<RequestCase> {};

TEST_P(AnimationRequestTest, NamesTheFirstInputThatFailsAndLeavesTheRequest) {
  const RequestCase& c = GetParam();
  AnimationRequest request;
  request.Frames = -7;  // a mark: a failing check leaves the request alone
  const AnimationCheck check = CheckAnimationInputs(c.Inputs, request);
  EXPECT_EQ(check.Failing, c.Failing);
  EXPECT_EQ(check.Min, c.Min);
  EXPECT_EQ(check.Max, c.Max);
  // A passing row must overwrite the mark with its own frame count. No row uses -7 frames, so the
  // two outcomes can't be confused.
  EXPECT_EQ(request.Frames, c.Failing == AnimationInput::None ? c.Inputs.Frames : -7);
}

// Rows with several bad inputs pin the order: frames, fps, parameter, range, then equal ends.
// Sweep(-1, "x", "x", 10, 0) is wrong in three ways and must report Fps. Each Name becomes part of
// a test's name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationRequestTest,
    testing::Values(
        RequestCase{"turn_of_one_frame", Turn(1), AnimationInput::None},
        RequestCase{"turn_of_no_frames", Turn(0), AnimationInput::Frames, 1, 100000},
        RequestCase{"turn_of_too_many_frames", Turn(100001), AnimationInput::Frames, 1, 100000},
        RequestCase{"turn_of_the_most_frames", Turn(100000, 100), AnimationInput::None},
        RequestCase{"sweep_of_one_frame", Sweep(0, "0", "1", 1), AnimationInput::Frames, 2, 100000},
        RequestCase{"sweep_of_two_frames", Sweep(4, "0", "1", 2), AnimationInput::None},
        RequestCase{"fps_zero", Turn(5, 0), AnimationInput::Fps, 1, 100},
        RequestCase{"fps_too_high", Turn(5, 101), AnimationInput::Fps, 1, 100},
        RequestCase{"frames_before_fps", Turn(0, 0), AnimationInput::Frames, 1, 100000},
        RequestCase{"fps_before_parameter", Sweep(-1, "x", "x", 10, 0), AnimationInput::Fps, 1,
                    100},
        RequestCase{"no_parameter", Sweep(-1, "0", "1"), AnimationInput::Parameter},
        RequestCase{"parameter_past_t", Sweep(5, "0", "1"), AnimationInput::Parameter},
        RequestCase{"parameter_before_range", Sweep(-1, "x", "1"), AnimationInput::Parameter},
        RequestCase{"from_not_a_number", Sweep(1, "1,5", "2"), AnimationInput::Range},
        RequestCase{"to_empty", Sweep(1, "0", ""), AnimationInput::Range},
        RequestCase{"to_overflows", Sweep(1, "0", "1e400"), AnimationInput::Range},
        RequestCase{"range_read_before_equal", Sweep(1, "x", "x"), AnimationInput::Range},
        RequestCase{"equal_as_numbers", Sweep(2, "1", "1.0"), AnimationInput::EmptyRange},
        RequestCase{"falling_range", Sweep(3, "2", "-2"), AnimationInput::None},
        // A turn asks nothing of the sweep's inputs.
        RequestCase{"turn_ignores_the_range",
                    [] {
                      // The 3 frames and 25 fps are valid, so only the sweep's inputs are bad, and
                      // setting Turn must be enough to make them pass.
                      AnimationInputs inputs = Sweep(-1, "x", "x", 3);
                      inputs.Turn = true;
                      return inputs;
                    }(),
                    AnimationInput::None}),
    [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.Name); });

TEST(AnimationRequest, FillsTheMovingPartOfTheRequest) {
  AnimationRequest sweep;
  ASSERT_EQ(CheckAnimationInputs(Sweep(2, "-0.5", "1e2", 30, 12), sweep).Failing,
            AnimationInput::None);
  EXPECT_FALSE(sweep.Turn);
  // Index 2 selects the R field, the same pairing the letters test below checks.
  EXPECT_EQ(sweep.Swept, PanelField::EditParamR);
  EXPECT_EQ(sweep.From, -0.5);
  EXPECT_EQ(sweep.To, 100.0);
  EXPECT_EQ(sweep.Frames, 30);
  EXPECT_EQ(sweep.Fps, 12);

  AnimationRequest turn;
  // Stale sweep values are put in first, to show that a passing turn resets them and doesn't
  // merely leave them alone.
  turn.Swept = PanelField::EditParamT;
  turn.From = 3.0;
  ASSERT_EQ(CheckAnimationInputs(Turn(4, 50), turn).Failing, AnimationInput::None);
  EXPECT_TRUE(turn.Turn);
  EXPECT_EQ(turn.Swept, PanelField::EditAlfa);
  EXPECT_EQ(turn.From, 0.0);
  EXPECT_EQ(turn.Frames, 4);
  EXPECT_EQ(turn.Fps, 50);
}

TEST(ParameterLetters, NameTheParameterFieldsInEitherCase) {
  for (int p = 0; p < kParameterCount; ++p) {
    const std::string upper = kParameterLetters[static_cast<std::size_t>(p)];
    EXPECT_EQ(ParameterOfLetter(upper), p) << upper;
    // Shifts an upper-case ASCII letter to lower case: 'K' is 75, and 75 - 65 + 97 = 107, 'k'.
    const std::string lower(1, static_cast<char>(upper[0] - 'A' + 'a'));
    EXPECT_EQ(ParameterOfLetter(lower), p) << lower;
    EXPECT_EQ(PanelFieldName(kParameterFields[static_cast<std::size_t>(p)]), "EditParam" + upper);
  }
  // Only a single parameter letter matches: spaces aren't trimmed, and longer or empty text gives
  // -1, an index the check refuses for a sweep.
  for (const char* text : {"", "KN", "x", "X", "Z", " K", "k ", "1"}) {
    EXPECT_EQ(ParameterOfLetter(text), -1) << '\'' << text << '\'';
  }
}

}  // namespace
}  // namespace isoshade
