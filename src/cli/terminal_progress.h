// The progress line of a long command on the error stream of a terminal:
// redrawn in place ("\r" and the line), at most as often as the style
// allows, and cleared when the work ends; into a pipe or a file nothing is
// written. In: the work's progress calls (done of total). Out: the line.
// mesh --resolution, render and animate each show one with a style of
// their own.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace isoshade::cli {

struct TerminalProgressStyle {
  using Clock = std::chrono::steady_clock;
  // Nothing is shown before the work has taken this long.
  Clock::duration Delay{};
  // Redrawn at most this often; the last step is always drawn.
  Clock::duration Interval{};
  // The line for done of total after `seconds`; empty: nothing to show.
  std::function<std::string(int done, int total, double seconds)> Line;
  // Written at the end when a line was shown.
  std::string Clear;
};

class TerminalProgress {
 public:
  using Clock = TerminalProgressStyle::Clock;
  using Now = Clock::time_point (*)();

  // Shown on standard error when it is a terminal.
  explicit TerminalProgress(TerminalProgressStyle style);
  // Shown on `stream` when `shown`; `now` tells the time (tests set both).
  TerminalProgress(TerminalProgressStyle style, std::FILE* stream, bool shown, Now now);
  ~TerminalProgress();
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  // A progress hook: always true (the line never stops the work).
  bool operator()(int done, int total);

 private:
  TerminalProgressStyle style_;
  std::FILE* stream_;
  bool shown_;
  Now now_;
  bool drawn_ = false;
  Clock::time_point start_;
  Clock::time_point last_;
};

// "[####      ]": `width` places, filled for done of total.
std::string ProgressBarText(int done, int total, int width);

// The styles of the three commands.
TerminalProgressStyle MeshLayersStyle();      // "[###   ] 3/40 layers, 12 s left"
TerminalProgressStyle DrawingStyle();         // "drawing 1200/5000 triangles"
TerminalProgressStyle ExactDrawingStyle();    // "drawing 120/256 tiles" (the exact view)
TerminalProgressStyle AnimationFrameStyle();  // "[###   ] frame 3/40, 12 s left "

}  // namespace isoshade::cli
