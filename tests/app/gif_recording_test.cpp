// The page's GIF recording, a frame a call, against RecordAnimation's GIF
// (the command line's and Record…'s, through giflib): the same file byte
// for byte for a turn and a sweep; the first run's and a frame's messages
// as RecordAnimation gives them; a stop within a frame cancels it.
#include "app/gif_recording.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/animation_request.h"
#include "engine_pictures.h"

namespace isoshade {
namespace {

using testing::NewContext;

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const DescribeRunFailure kDescribe = [](const StartResult& run, int frame, const PanelFields&) {
  return std::string(run.Message) + " in frame " + std::to_string(frame + 1);
};

// A small picture keeps the test quick; the frames are drawn as animate
// draws them.
AnimationRequest Request(bool turn, int frames) {
  AnimationRequest request;
  request.Fields = DefaultPanelFields();
  request.Fields.EditRov = "x^2+y^2+z^2-k";
  request.Fields.EditNodalPoints = "12";
  request.Options.Width = 90;
  request.Options.Height = 70;
  AnimationInputs inputs;
  inputs.Turn = turn;
  inputs.Parameter = 0;
  inputs.Frames = frames;
  inputs.Fps = 12;
  inputs.From = "0.5";
  inputs.To = "3";
  EXPECT_EQ(CheckAnimationInputs(inputs, request).Failing, AnimationInput::None);
  request.Format = AnimationFormat::Gif;
  return request;
}

struct Recorded {
  AnimationResult Result;  // of the first run
  std::string Message;     // of the step that ended it, or ""
  std::vector<std::uint8_t> File;
};

Recorded RecordByStep(const AnimationRequest& request) {
  auto context = NewContext();
  GifRecording recording(request, *context, kDescribe);
  Recorded out;
  out.Result = recording.Begin();
  if (!out.Result.Message.empty()) return out;
  while (!recording.Finished() && out.Message.empty()) out.Message = recording.Step();
  if (out.Message.empty()) out.File = recording.File();
  return out;
}

class GifRecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/isoshade-gif-recording-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // RecordAnimation's result and file for the same request.
  Recorded Written(AnimationRequest request) {
    request.Path = dir_ + "/out.gif";
    auto context = NewContext();
    Recorded out;
    out.Result = RecordAnimation(request, *context, kDescribe);
    if (out.Result.Message.empty()) out.File = FileBytes(request.Path);
    return out;
  }

  std::string dir_;
};

TEST_F(GifRecordingTest, FileIsRecordAnimationsGifByteForByte) {
  for (const bool turn : {true, false}) {
    SCOPED_TRACE(turn ? "turn" : "sweep of K");
    const AnimationRequest request = Request(turn, 4);
    const Recorded written = Written(request);
    ASSERT_EQ(written.Result.Message, "");
    const Recorded stepped = RecordByStep(request);
    ASSERT_EQ(stepped.Result.Message, "");
    ASSERT_EQ(stepped.Message, "");
    ASSERT_GT(stepped.File.size(), 100u);
    EXPECT_TRUE(stepped.File == written.File);
  }
}

TEST_F(GifRecordingTest, MessagesAreRecordAnimations) {
  // A field that does not read stops the first run; a sweep into values
  // where the formula fails stops at the first such frame.
  AnimationRequest unreadable = Request(true, 3);
  unreadable.Fields.EditNodalPoints = "12x";
  AnimationRequest failing = Request(false, 3);
  failing.Fields.EditRov = "x^2+y^2+z^2-1/k";
  failing.From = 1;
  failing.To = -1;
  for (const AnimationRequest& request : {unreadable, failing}) {
    const Recorded written = Written(request);
    ASSERT_NE(written.Result.Message, "");
    const Recorded stepped = RecordByStep(request);
    EXPECT_EQ(stepped.Result.FirstRun, written.Result.FirstRun);
    EXPECT_EQ(stepped.Result.Message + stepped.Message, written.Result.Message);
  }
}

TEST_F(GifRecordingTest, StopWithinAFrameCancelsIt) {
  auto context = NewContext();
  GifRecording recording(Request(false, 3), *context, kDescribe);
  ASSERT_EQ(recording.Begin().Message, "");
  ASSERT_EQ(recording.Step(), "");
  const auto stop = [](int, int) { return false; };
  EXPECT_EQ(recording.Step(stop), kAnimationCancelled);
  EXPECT_EQ(recording.Done(), 1);
  EXPECT_FALSE(recording.Finished());
}

}  // namespace
}  // namespace isoshade
