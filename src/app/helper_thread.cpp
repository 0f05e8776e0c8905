#include "app/helper_thread.h"

#include <atomic>
#include <system_error>
#include <thread>

namespace isoshade {

namespace {

// Polls of the task counter before going to sleep (some tens of
// microseconds).
constexpr int kSpinAfterTask = 1 << 15;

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
    task_ = nullptr;
    stop_ = true;
    started_.fetch_add(1, std::memory_order_release);
    started_.notify_one();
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
    started_.fetch_add(1, std::memory_order_release);
    started_.notify_one();
    return true;
  }

  void Join() noexcept {
    const unsigned target = started_.load(std::memory_order_relaxed);
    // A short spin first: the task usually ends about when the caller's
    // own part does, and waking from a sleep costs far more.
    for (int spin = 0; spin < 2000; ++spin) {
      if (finished_.load(std::memory_order_acquire) == target) {
        busy_.store(false, std::memory_order_release);
        return;
      }
    }
    for (unsigned seen = finished_.load(std::memory_order_acquire); seen != target;
         seen = finished_.load(std::memory_order_acquire)) {
      finished_.wait(seen, std::memory_order_acquire);
    }
    busy_.store(false, std::memory_order_release);
  }

 private:
  void Loop() {
    unsigned done = 0;
    for (;;) {
      // The stages of a run hand over their tasks in quick succession:
      // watching for the next one a little while is far quicker than being
      // woken from a sleep.
      for (int spin = 0; spin < kSpinAfterTask; ++spin) {
        if (started_.load(std::memory_order_acquire) != done) break;
      }
      started_.wait(done, std::memory_order_acquire);
      if (stop_) return;
      ++done;
      task_(context_);
      finished_.store(done, std::memory_order_release);
      finished_.notify_one();
    }
  }

  std::thread thread_;
  bool available_ = false;
  bool stop_ = false;
  std::atomic<bool> busy_{false};
  std::atomic<unsigned> started_{0};   // tasks handed over so far
  std::atomic<unsigned> finished_{0};  // tasks the helper has finished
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
