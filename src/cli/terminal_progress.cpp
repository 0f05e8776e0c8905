/*
 * Draws a progress line that is overwritten in place, and defines the styles that set its wording
 * and pace. Each call passes the time tests, gets its text from the style's Line and is written
 * over the previous one; the destructor writes Clear. The clock starts at construction, so the
 * object should be created just before the work it measures.
 */
#include "cli/terminal_progress.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include "base/number_text.h"

namespace isoshade::cli {

namespace {

constexpr int kBarWidth = 30;

// "D/T", the count of a progress line.
std::string CountText(int done, int total) {
  return std::to_string(done) + '/' + std::to_string(total);
}

}  // namespace

TerminalProgress::TerminalProgress(TerminalProgressStyle style)
    : TerminalProgress(std::move(style), stderr, isatty(STDERR_FILENO) == 1, &Clock::now) {}

TerminalProgress::TerminalProgress(TerminalProgressStyle style, std::FILE* stream, bool shown,
                                   Now now)
    : style_(std::move(style)), stream_(stream), shown_(shown), now_(now), start_(now()) {}

TerminalProgress::~TerminalProgress() {
  if (drawn_) {
    std::fputs(style_.Clear.c_str(), stream_);
    std::fflush(stream_);
  }
}

bool TerminalProgress::operator()(int done, int total) {
  if (!shown_) return true;
  const Clock::time_point now = now_();
  if (now - start_ < style_.Delay) return true;
  // The first line and the last step skip the interval: with 100 ms, a call 60 ms after a drawing
  // is dropped at 3 of 40 but drawn at 40 of 40. Testing drawn_ first also keeps last_ from being
  // used before it is set.
  if (drawn_ && done < total && now - last_ < style_.Interval) return true;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  const std::string line = style_.Line(done, total, seconds);
  // An empty line leaves last_ and drawn_ alone, so it neither delays the next drawing nor causes
  // a clear.
  if (line.empty()) return true;
  last_ = now;
  drawn_ = true;
  std::fputc('\r', stream_);
  std::fputs(line.c_str(), stream_);
  std::fflush(stream_);
  return true;
}

std::string ProgressBarText(int done, int total, int width) {
  // Rounds down, so 3 of 40 at width 30 fills 90 / 40 = 2 places. Needs total above 0 and done
  // from 0 to total, or a count below turns negative.
  const int filled = static_cast<int>(static_cast<long long>(done) * width / total);
  std::string bar = "[";
  bar.append(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(width - filled), ' ');
  bar += ']';
  return bar;
}

TerminalProgressStyle MeshLayersStyle() {
  // From the first layer on, ten times a second at most: an export of a
  // fine mesh runs for minutes.
  return {std::chrono::milliseconds(0), std::chrono::milliseconds(100),
          [](int done, int total, double seconds) {
            // Assumes the remaining layers take the average time so far: 3 of 40 after 6 s leaves
            // 6 * 37 / 3 = 74 s.
            const double left = done > 0 ? seconds * (total - done) / done : 0.0;
            return ProgressBarText(done, total, kBarWidth) + " " + CountText(done, total) +
                   " layers, " + FixedText(left, 0) + " s left\033[K";
          },
          "\r\033[K"};
}

namespace {

// "drawing D/T UNIT", once a run has taken long enough for the user to
// wonder; total 0 is a call between the stages.
TerminalProgressStyle CountingStyle(const char* unit) {
  // The zero interval redraws on every call after the delay. The lambda keeps only the pointer, so
  // unit must outlive the style, as string literals do.
  return {std::chrono::milliseconds(300), std::chrono::milliseconds(0),
          [unit](int done, int total, double) {
            if (total == 0) return std::string();
            return "drawing " + CountText(done, total) + ' ' + unit;
          },
          "\r" + std::string(40, ' ') + "\r"};
}

}  // namespace

TerminalProgressStyle DrawingStyle() { return CountingStyle("triangles"); }

TerminalProgressStyle ExactDrawingStyle() { return CountingStyle("tiles"); }

TerminalProgressStyle AnimationFrameStyle() {
  // Clearing overwrites 60 columns; the bar and fixed words take 49, leaving 11 for the count and
  // seconds.
  return {std::chrono::milliseconds(300), std::chrono::milliseconds(0),
          [](int done, int total, double seconds) {
            if (done <= 0) return std::string();
            const double left = seconds / done * (total - done);
            return ProgressBarText(done, total, kBarWidth) + " frame " + CountText(done, total) +
                   ", " + FixedText(left, 0) + " s left ";
          },
          "\r" + std::string(60, ' ') + "\r"};
}

}  // namespace isoshade::cli
