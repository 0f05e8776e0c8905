// The log of the pictures the desktop program shows, for measuring what a
// person sees while exploring. In: the path of a file (the environment
// variable ISOSHADE_FRAME_LOG names it); each picture shown, with the time
// its drawing took and what asked for it. Out: one line per picture,
// appended and flushed at once: "<ms since the log opened> <ms to draw>
// <kind>", the times with one decimal.
#pragma once

#include <chrono>
#include <fstream>
#include <string>
#include <string_view>

namespace isoshade {

// What asked for a picture.
enum class FrameKind { Drag, Wheel, Slider, Play, Turn, Start, Option };

// "drag", "wheel", "slider", "play", "turn", "start", "option".
std::string_view FrameKindName(FrameKind kind);

// One line of the log.
std::string FrameLogLine(double sinceOpened, double drawMilliseconds, FrameKind kind);

class FrameLog {
 public:
  // Opens path for appending; an empty path, or a file that cannot be
  // opened, gives a log that writes nothing.
  explicit FrameLog(const std::string& path);

  bool Writing() const { return file_.is_open(); }
  // A picture was shown now.
  void Shown(double drawMilliseconds, FrameKind kind);

 private:
  std::ofstream file_;
  std::chrono::steady_clock::time_point opened_;
};

}  // namespace isoshade
