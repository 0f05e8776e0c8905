/*
 * Writes one text line per picture shown, timed from the log's construction; the line is built
 * apart from the file, so its layout needs no open log.
 */
#include "app/frame_log.h"

#include "base/number_text.h"

namespace isoshade {

std::string_view FrameKindName(FrameKind kind) {
  switch (kind) {
    case FrameKind::Drag:
      return "drag";
    case FrameKind::Wheel:
      return "wheel";
    case FrameKind::Slider:
      return "slider";
    case FrameKind::Play:
      return "play";
    case FrameKind::Turn:
      return "turn";
    case FrameKind::Start:
      return "start";
    case FrameKind::Option:
      return "option";
  }
  return "";
}

// For example 1500.0, 20.0 and Drag give "1500.0 20.0 drag" and a newline.
std::string FrameLogLine(double sinceOpened, double drawMilliseconds, FrameKind kind) {
  std::string line = FixedText(sinceOpened, 1) + ' ' + FixedText(drawMilliseconds, 1) + ' ';
  line += FrameKindName(kind);
  line += '\n';
  return line;
}

FrameLog::FrameLog(const std::string& path) : opened_(std::chrono::steady_clock::now()) {
  // Appending keeps earlier runs' lines; each run's times start again near zero.
  if (!path.empty()) file_.open(path, std::ios::out | std::ios::app);
}

void FrameLog::Shown(double drawMilliseconds, FrameKind kind) {
  if (!file_.is_open()) return;
  // A steady clock, so setting the system time cannot bend the times.
  const double since =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened_).count();
  // Flushed line by line: a script reads the log while the program runs.
  file_ << FrameLogLine(since, drawMilliseconds, kind) << std::flush;
}

}  // namespace isoshade
