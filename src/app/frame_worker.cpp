#include "app/frame_worker.h"

#include <chrono>
#include <cstring>
#include <new>

#include "app/coalesce_request.h"
#include "app/draw_picture.h"
#include "base/messages.h"

namespace isoshade {

namespace {

using Clock = std::chrono::steady_clock;

// Every request carries the whole view (the panel's texts), and by the
// queues' rule such a request replaces any that waits: one slot is the
// whole queue.
constexpr bool WholeRequestsReplace() {
  for (int p = 0; p < kRequestKindCount; ++p) {
    for (int i = 0; i < kRequestKindCount; ++i) {
      QueuedRequest pending;
      pending.Kind = static_cast<RequestKind>(p);
      pending.Whole = true;
      QueuedRequest incoming = pending;
      incoming.Kind = static_cast<RequestKind>(i);
      if (pending.Kind == RequestKind::Task || incoming.Kind == RequestKind::Task) continue;
      if (CoalesceRequest(pending, incoming) != Coalescing::Replace) return false;
    }
  }
  return true;
}
static_assert(WholeRequestsReplace(), "a newer frame request replaces the one that waits");

}  // namespace

int ExactStepRule::Step(FrameKind kind) const {
  if (kind == FrameKind::Start || kind == FrameKind::Option) return 1;
  if (fullMilliseconds_ < 0.0) return kFirstCoarseStep;
  // With a full picture of 200 ms, step 2 would take 50 ms and step 3 about 22, both over the
  // budget of 20, so step 4 with 12.5 ms is chosen, if kMaxExactStep allows it.
  int step = 1;
  while (step < kMaxExactStep && fullMilliseconds_ / (step * step) > kCoarseFrameMs) ++step;
  return step;
}

// A full picture replaces the estimate in either direction, a coarse one can only raise it. At
// step 4, 50 ms exceeds the limit of 40 and stands for 800 ms in full; 30 ms changes nothing.
void ExactStepRule::Timed(int step, double milliseconds) {
  const double full = milliseconds * step * step;
  if (step == 1) {
    fullMilliseconds_ = milliseconds;
  } else if (milliseconds > 2.0 * kCoarseFrameMs && full > fullMilliseconds_) {
    fullMilliseconds_ = full;
  }
}

FrameWorker::FrameWorker(std::function<void()> notify,
                         std::function<void(std::uint64_t)> frameBegins)
    : notify_(std::move(notify)),
      frameBegins_(std::move(frameBegins)),
      context_(std::make_unique<EngineContext>()) {
  PrepareViewWindow(*context_);
  finishedPicture_ = Bitmap24(context_->Images.Image.Width(), context_->Images.Image.Height());
  // The window's own context holds a picture of the same size beside this
  // one (and the finished copy a third): the frames may take half of what
  // a Start may, so that exploring a huge picture cannot exhaust the memory.
  pictureMemoryLimit_ = DefaultPictureMemoryLimit() / 2;
  thread_ = std::thread([this] { Loop(); });
}

FrameWorker::~FrameWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, so that the worker cannot miss it between testing its condition and
    // going to sleep.
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

std::uint64_t FrameWorker::Post(FrameRequest request) {
  std::uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    generation = nextGeneration_++;
    request.Generation = generation;
    slot_ = std::move(request);                 // WholeRequestsReplace
    if (!waiting_) slotPosted_ = Clock::now();  // the oldest wish that waits
    waiting_ = true;
  }
  changed_.notify_all();
  return generation;
}

void FrameWorker::Discard(std::uint64_t upTo) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The limit only rises, so a late call with an older generation cannot bring discarded frames
  // back.
  if (upTo > discardedUpTo_) discardedUpTo_ = upTo;
  if (waiting_ && slot_.Generation <= discardedUpTo_) waiting_ = false;
  changed_.notify_all();
}

std::uint64_t FrameWorker::DiscardAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Read and applied under one lock, so that no refinement can take a new generation in between.
  const std::uint64_t last = nextGeneration_ - 1;
  if (last > discardedUpTo_) discardedUpTo_ = last;
  waiting_ = false;
  changed_.notify_all();
  return last;
}

bool FrameWorker::TakeFinished(std::uint64_t after, Bitmap24& picture, FinishedFrame& frame) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!hasFinished_ || finished_.Generation <= after || finished_.Generation <= discardedUpTo_) {
    return false;
  }
  frame = finished_;
  // A frame with a message has no picture to copy, and the caller's stays as it was.
  if (frame.Result.Run.Message.empty()) {
    if (picture.Width() != finishedPicture_.Width() ||
        picture.Height() != finishedPicture_.Height()) {
      try {
        picture = Bitmap24(finishedPicture_.Width(), finishedPicture_.Height());
      } catch (const std::bad_alloc&) {
        // Only the caller's copy of the frame gets this message; the frame is still reported as
        // taken.
        frame.Result.Run.Message = msg::kPictureTooLarge;
        return true;
      }
    }
    std::memcpy(
        picture.Data(), finishedPicture_.Data(),
        static_cast<std::size_t>(picture.Stride()) * static_cast<std::size_t>(picture.Height()));
  }
  return true;
}

bool FrameWorker::Idle() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !waiting_ && !busy_;
}

// Must not be called from notify: busy_ is still set while that runs, so the wait would not end.
void FrameWorker::WaitIdle() const {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return stop_ || (!waiting_ && !busy_); });
}

bool FrameWorker::KeepGoing() {
  // A request that waits does not stop the frame: it is drawn next. Only
  // an exact frame gives way to one with other picture options, which
  // would otherwise wait for a picture it no longer wants.
  // A refinement gives way to any request: the view has moved on.
  std::lock_guard<std::mutex> lock(mutex_);
  if (waiting_ && inFlightRefinement_) return false;
  if (waiting_ && inFlightOptions_.Exact && !(slot_.Options == inFlightOptions_)) return false;
  // Read again at each progress check, so a Discard made during the drawing takes effect at the
  // next one.
  return !stop_ && inFlight_ > discardedUpTo_;
}

void FrameWorker::Loop() {
  FrameRequest request;
  for (;;) {
    Clock::time_point posted;
    Clock::time_point began;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return stop_ || waiting_; });
      if (stop_) return;
      request = std::move(slot_);
      posted = slotPosted_;
      waiting_ = false;
      busy_ = true;
      inFlight_ = request.Generation;
      inFlightOptions_ = request.Options;
      inFlightRefinement_ = request.Refinement;
    }
    if (frameBegins_) frameBegins_(request.Generation);
    began = Clock::now();

    context_->View.Surface = request.Color;
    auto keepGoing = [this](int, int) { return KeepGoing(); };
    const int step =
        request.Options.Exact && !request.Refinement ? stepRule_.Step(request.Kind) : 1;
    const FrameResult result = RunFramePipeline(request.Fields, request.Options, *context_, kept_,
                                                keepGoing, pictureMemoryLimit_, step);
    const bool timed = result.Run.Exact && result.Run.Message.empty() && !result.Abandoned;
    if (timed) {
      stepRule_.Timed(step,
                      std::chrono::duration<double, std::milli>(Clock::now() - began).count());
    }

    bool tell = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!result.Abandoned && request.Generation > discardedUpTo_) {
        finished_.Generation = request.Generation;
        finished_.Result = result;
        finished_.Kind = request.Kind;
        finished_.ExactStep = result.Run.Exact ? step : 1;
        const Clock::time_point now = Clock::now();
        finished_.Milliseconds = std::chrono::duration<double, std::milli>(now - posted).count();
        finished_.DrawMilliseconds = std::chrono::duration<double, std::milli>(now - began).count();
        if (result.Run.Message.empty()) {
          const Bitmap24& drawn = context_->Images.Image;
          bool fits = true;
          if (finishedPicture_.Width() != drawn.Width() ||
              finishedPicture_.Height() != drawn.Height()) {
            try {
              finishedPicture_ = Bitmap24();
              finishedPicture_ = Bitmap24(drawn.Width(), drawn.Height());
            } catch (const std::bad_alloc&) {
              finished_.Result.Run.Message = msg::kPictureTooLarge;
              fits = false;
            }
          }
          if (fits) {
            std::memcpy(finishedPicture_.Data(), drawn.Data(),
                        static_cast<std::size_t>(drawn.Stride()) *
                            static_cast<std::size_t>(drawn.Height()));
          }
        }
        hasFinished_ = true;
        tell = true;
        if (step > 1 && !waiting_ && !stop_) {
          // The pointer rests: the same view at full resolution next.
          slot_ = std::move(request);
          slot_.Generation = nextGeneration_++;
          slot_.Refinement = true;
          slotPosted_ = Clock::now();
          waiting_ = true;
        }
      }
    }
    // The notice goes out before the worker counts as idle, so that a
    // caller who waited for idleness finds it sent.
    if (tell && notify_) notify_();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      busy_ = false;
    }
    changed_.notify_all();
  }
}

}  // namespace isoshade
