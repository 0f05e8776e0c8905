#include "base/helper_thread.h"

#include <atomic>
#include <system_error>
#include <thread>

namespace isoshade {

namespace {

// Polls of the task counter before the helper goes to sleep, and of the
// task's state before the caller does (some tens of microseconds).
constexpr int kSpinAfterTask = 1 << 15;
constexpr int kSpinInJoin = 1 << 12;

// The task handed over: waiting for the helper, taken by it, finished, or
// withdrawn by the caller before the helper came to it.
enum TaskState : int { NoTask, Pending, Running, Finished, Withdrawn };

class Helper {
 public:
  Helper() {
    if (std::thread::hardware_concurrency() < 2) return;
    try {
      thread_ = std::thread([this] { Loop(); });
      available_ = true;
    } catch (const std::system_error&) {
      // No thread to be had: every caller works alone.
    }
  }

  // Stops the thread at the end of the process.
  ~Helper() {
    if (!thread_.joinable()) return;
    stop_.store(true, std::memory_order_release);
    handed_.fetch_add(1, std::memory_order_release);
    handed_.notify_one();
    thread_.join();
  }

  Helper(const Helper&) = delete;
  Helper& operator=(const Helper&) = delete;

  bool TryStart(HelperThread::Task task, void* context) noexcept {
    if (!available_) return false;
    bool expected = false;
    if (!busy_.compare_exchange_strong(expected, true, std::memory_order_acquire)) return false;
    task_ = task;
    context_ = context;
    state_.store(Pending, std::memory_order_release);
    handed_.fetch_add(1, std::memory_order_release);
    handed_.notify_one();
    return true;
  }

  void Join() noexcept {
    // A task the helper has not taken yet is withdrawn: the caller has
    // done all the work by now (the contract of TryStart), and need not
    // wait for a helper that is slow to wake, or gone in a forked child.
    int state = Pending;
    if (!state_.compare_exchange_strong(state, Withdrawn, std::memory_order_acq_rel)) {
      for (int spin = 0; spin < kSpinInJoin && state != Finished; ++spin) {
        state = state_.load(std::memory_order_acquire);
      }
      while (state != Finished) {
        state_.wait(state, std::memory_order_acquire);
        state = state_.load(std::memory_order_acquire);
      }
    }
    busy_.store(false, std::memory_order_release);
  }

 private:
  void Loop() {
    unsigned seen = 0;
    for (;;) {
      // The stages of a run hand over their tasks in quick succession:
      // watching for the next one a little while is far quicker than being
      // woken from a sleep.
      for (int spin = 0; spin < kSpinAfterTask; ++spin) {
        if (handed_.load(std::memory_order_acquire) != seen) break;
      }
      handed_.wait(seen, std::memory_order_acquire);
      seen = handed_.load(std::memory_order_acquire);
      if (stop_.load(std::memory_order_acquire)) return;
      int state = Pending;
      if (!state_.compare_exchange_strong(state, Running, std::memory_order_acq_rel)) continue;
      task_(context_);
      state_.store(Finished, std::memory_order_release);
      state_.notify_one();
    }
  }

  std::thread thread_;
  bool available_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<bool> busy_{false};
  std::atomic<unsigned> handed_{0};  // tasks handed over so far
  std::atomic<int> state_{NoTask};
  HelperThread::Task task_ = nullptr;
  void* context_ = nullptr;
};

Helper& TheHelper() {
  static Helper helper;
  return helper;
}

}  // namespace

bool HelperThread::TryStart(Task task, void* context) noexcept {
  return TheHelper().TryStart(task, context);
}

void HelperThread::Join() noexcept { TheHelper().Join(); }

}  // namespace isoshade
