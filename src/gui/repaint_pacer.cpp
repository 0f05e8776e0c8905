/*
 * Throttles repaints; a refused call leaves last_ alone, so elapsed time accumulates.
 */
#include "gui/repaint_pacer.h"

namespace isoshade {

bool RepaintPacer::Due(Clock::time_point now) {
  if (now - last_ < minInterval_) return false;
  last_ = now;
  return true;
}

}  // namespace isoshade
