// The progress line of mesh --resolution, render and animate: the bytes
// each style writes on a terminal at given times, and nothing elsewhere.
#include "cli/terminal_progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace isoshade::cli {
namespace {

using Clock = TerminalProgress::Clock;
using std::chrono::milliseconds;

// The time the progress line sees, set by the test.
Clock::time_point fakeNow;
Clock::time_point FakeClock() { return fakeNow; }

// A stream whose bytes the test reads back.
class Captured {
 public:
  Captured() : file_(std::tmpfile()) {}
  ~Captured() { std::fclose(file_); }
  Captured(const Captured&) = delete;
  Captured& operator=(const Captured&) = delete;
  std::FILE* File() const { return file_; }
  std::string Bytes() const {
    std::fflush(file_);
    std::rewind(file_);
    std::string bytes;
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
      bytes += static_cast<char>(c);
    }
    return bytes;
  }

 private:
  std::FILE* file_;
};

// Calls the line at the given milliseconds with (done, total).
struct Step {
  int At;
  int Done;
  int Total;
};

std::string Shown(TerminalProgressStyle style, bool terminal, std::initializer_list<Step> steps) {
  Captured stream;
  const Clock::time_point start = Clock::time_point() + std::chrono::hours(1);
  fakeNow = start;
  {
    TerminalProgress progress(std::move(style), stream.File(), terminal, &FakeClock);
    for (const Step& step : steps) {
      fakeNow = start + milliseconds(step.At);
      EXPECT_TRUE(progress(step.Done, step.Total));
    }
  }
  return stream.Bytes();
}

const std::string kBar30 = std::string(30, ' ');

TEST(TerminalProgress, MeshLayersFromTheFirstLayerTenTimesASecond) {
  const std::string shown =
      Shown(MeshLayersStyle(), true, {{0, 0, 4}, {50, 1, 4}, {200, 2, 4}, {210, 4, 4}});
  EXPECT_EQ(shown, "\r[" + kBar30 + "] 0/4 layers, 0 s left\033[K" + "\r[" + std::string(15, '#') +
                       std::string(15, ' ') + "] 2/4 layers, 0 s left\033[K" + "\r[" +
                       std::string(30, '#') + "] 4/4 layers, 0 s left\033[K" + "\r\033[K");
}

TEST(TerminalProgress, DrawingOnceTheRunHasTakenAWhile) {
  const std::string shown =
      Shown(DrawingStyle(), true, {{100, 5, 10}, {400, 0, 0}, {400, 5, 10}, {401, 9, 10}});
  EXPECT_EQ(shown,
            "\rdrawing 5/10 triangles\rdrawing 9/10 triangles\r" + std::string(40, ' ') + "\r");
  // A quick run shows nothing, and clears nothing.
  EXPECT_EQ(Shown(DrawingStyle(), true, {{100, 5, 10}, {299, 10, 10}}), "");
}

TEST(TerminalProgress, AnimationFramesWithTheTimeLeft) {
  const std::string shown =
      Shown(AnimationFrameStyle(), true, {{1000, 0, 10}, {1000, 2, 10}, {4000, 8, 10}});
  EXPECT_EQ(shown, "\r[" + std::string(6, '#') + std::string(24, ' ') + "] frame 2/10, 4 s left " +
                       "\r[" + std::string(24, '#') + std::string(6, ' ') +
                       "] frame 8/10, 1 s left " + "\r" + std::string(60, ' ') + "\r");
}

TEST(TerminalProgress, NothingIntoAPipeOrAFile) {
  EXPECT_EQ(Shown(MeshLayersStyle(), false, {{0, 0, 4}, {500, 4, 4}}), "");
  EXPECT_EQ(Shown(DrawingStyle(), false, {{1000, 5, 10}}), "");
  EXPECT_EQ(Shown(AnimationFrameStyle(), false, {{1000, 5, 10}}), "");
}

}  // namespace
}  // namespace isoshade::cli
