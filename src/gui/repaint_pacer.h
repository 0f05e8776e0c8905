// Decides at each progress point of the drawing whether the picture is shown
// again now. In: the time of the progress point. Out: yes when at least the
// minimum interval has passed since the last repaint (or the run's start).
#pragma once

#include <chrono>

namespace isoshade {

class RepaintPacer {
 public:
  using Clock = std::chrono::steady_clock;

  // A zero interval repaints at every progress point.
  RepaintPacer(Clock::duration minInterval, Clock::time_point start)
      : minInterval_(minInterval), last_(start) {}

  // True when the picture should be repainted at `now`; a true answer
  // starts the next interval at `now`.
  bool Due(Clock::time_point now);

 private:
  Clock::duration minInterval_;
  Clock::time_point last_;
};

}  // namespace isoshade
