// A FrameWorker whose frames can be held at their beginning, for tests of
// what the worker draws and shows while requests come: each frame waits
// as it begins until Release, and every picture handed out is kept with
// its frame.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "app/frame_worker.h"

namespace isoshade::testing {

class HeldWorker {
 public:
  HeldWorker()
      : picture_(kPictureSide, kPictureSide),
        worker_([this] { Take(); }, [this](std::uint64_t generation) { Begin(generation); }) {}

  FrameWorker& Worker() { return worker_; }

  // Whether the frame of `generation` began within a minute.
  bool WaitBegun(std::uint64_t generation) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::minutes(1),
                             [&] { return !begun_.empty() && begun_.back() == generation; });
  }
  // The generation of a frame after `generation` that began within a
  // minute (the worker's own, such as a refinement), or 0.
  std::uint64_t WaitBegunAfter(std::uint64_t generation) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::minutes(1),
                      [&] { return !begun_.empty() && begun_.back() > generation; });
    return !begun_.empty() && begun_.back() > generation ? begun_.back() : 0;
  }
  // Lets the frames go on (and every later one), or holds the next again;
  // ReleaseOne lets the held frame go and holds the next.
  void Release() { SetHold(false); }
  void HoldAgain() { SetHold(true); }
  void ReleaseOne() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++passes_;
    changed_.notify_all();
  }

  // Copies of what happened so far.
  std::vector<std::uint64_t> Begun() {
    std::lock_guard<std::mutex> lock(mutex_);
    return begun_;
  }
  std::vector<std::uint64_t> Shown() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::uint64_t> generations;
    for (const FinishedFrame& frame : frames_) generations.push_back(frame.Generation);
    return generations;
  }
  std::vector<FinishedFrame> Frames() {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
  }
  std::vector<std::vector<std::uint8_t>> Pictures() {
    std::lock_guard<std::mutex> lock(mutex_);
    return pictures_;
  }

 private:
  void Take() {
    FinishedFrame frame;
    std::lock_guard<std::mutex> lock(mutex_);
    const std::uint64_t after = frames_.empty() ? 0 : frames_.back().Generation;
    if (worker_.TakeFinished(after, picture_, frame)) {
      frames_.push_back(frame);
      pictures_.emplace_back(picture_.Data(),
                             picture_.Data() + static_cast<std::size_t>(picture_.Stride()) *
                                                   static_cast<std::size_t>(picture_.Height()));
    }
  }
  void Begin(std::uint64_t generation) {
    std::unique_lock<std::mutex> lock(mutex_);
    begun_.push_back(generation);
    changed_.notify_all();
    changed_.wait(lock, [&] { return !hold_ || passes_ > 0; });
    if (hold_) --passes_;
  }
  void SetHold(bool hold) {
    std::lock_guard<std::mutex> lock(mutex_);
    hold_ = hold;
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool hold_ = true;
  int passes_ = 0;
  std::vector<std::uint64_t> begun_;
  std::vector<FinishedFrame> frames_;
  std::vector<std::vector<std::uint8_t>> pictures_;
  Bitmap24 picture_;
  FrameWorker worker_;  // last: its thread starts when everything else exists
};

}  // namespace isoshade::testing
