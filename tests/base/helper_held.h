// Keeps the helper thread busy while it lives, as another engine context's
// run would: tests of the passes that share work with the helper use it to
// see that the caller then does all the work alone.
#pragma once

#include <atomic>

#include "base/helper_thread.h"

namespace isoshade {

class HelperHeld {
 public:
  HelperHeld() : held_(HelperThread::TryStart(&Hold, &released_)) {}
  ~HelperHeld() {
    if (!held_) return;
    released_.store(true);
    released_.notify_one();
    HelperThread::Join();
  }
  HelperHeld(const HelperHeld&) = delete;
  HelperHeld& operator=(const HelperHeld&) = delete;

 private:
  static void Hold(void* flag) {
    auto& released = *static_cast<std::atomic<bool>*>(flag);
    while (!released.load()) released.wait(false);
  }

  std::atomic<bool> released_{false};
  bool held_;
};

}  // namespace isoshade
