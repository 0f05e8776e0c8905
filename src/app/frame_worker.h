// The thread that draws the pictures of the mouse, the sliders and the
// animation while the windows go on handling events. In: requests (the
// panel's texts and the surface colour), each newer one replacing any that
// waits. Out: finished pictures, one at a time, each with the generation of
// the request it answers; a notice after each, on the worker thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "app/engine_context.h"
#include "app/frame_log.h"
#include "app/frame_pipeline.h"
#include "app/panel_fields.h"
#include "base/rgb.h"
#include "raster/bitmap24.h"

namespace isoshade {

struct FrameRequest {
  PanelFields Fields;
  PictureOptions Options;  // read already; the defaults draw the 500 x 500 picture
  Rgb Color;
  FrameKind Kind = FrameKind::Drag;  // what asked for it, for the frame log
  std::uint64_t Generation = 0;      // increasing; set by Post
  bool Refinement = false;           // the worker's full picture of a coarse frame's view
};

// What the last finished request gave.
struct FinishedFrame {
  std::uint64_t Generation = 0;
  FrameResult Result;
  FrameKind Kind = FrameKind::Drag;  // the request's
  double Milliseconds = 0.0;         // from the request's posting to the finished picture
  double DrawMilliseconds = 0.0;     // from the frame's beginning to the finished picture
  int ExactStep = 1;                 // the pixel step of an exact frame (1: full)
};

// How an exact frame of a moving view (drag, wheel, slider, Play, Turn) is
// drawn: at the pixel step k, the smallest (at most kMaxExactStep) at which
// the last full exact picture's time divided by k * k fits kCoarseFrameMs,
// and k = kFirstCoarseStep before any full exact picture has been timed.
// A coarse frame slower than twice the budget raises the estimate to its
// own time times k * k (the picture became dearer: a larger size, another
// formula). Other frames (Start, an option ticked) are always full.
class ExactStepRule {
 public:
  static constexpr double kCoarseFrameMs = 20.0;
  static constexpr int kFirstCoarseStep = 4;

  int Step(FrameKind kind) const;
  // A finished exact frame drawn at `step` in `milliseconds`.
  void Timed(int step, double milliseconds);

 private:
  double fullMilliseconds_ = -1.0;  // unknown
};

// One worker thread with its own engine context (grid, store, images), so
// that it never shares a byte with a Start run on the window thread, and
// keeps the extracted surface between frames. At most one frame is in
// flight, and it is finished and handed out: a picture shown while the
// next is drawn keeps the view moving at the pace of the drawing. A request
// that arrives meanwhile waits in the one slot, where a newer request
// replaces it (each carries the whole view: CoalesceRequest). Only a Start (Discard), the worker's
// end, or, for an exact frame (which may take seconds), a waiting request with other picture
// options (Exact unticked, another size) abandons the frame in flight, at
// its next progress check (for an exact frame, within a tile); an
// abandoned frame's picture is never handed out.
//
// An exact frame of a moving view is drawn coarse (ExactStepRule); when it
// is finished and no request waits (the pointer rests), the worker draws
// the same request again at full resolution, and that picture, byte for
// byte a Start's with the same fields, replaces it. Any request that
// arrives meanwhile abandons the refinement and is drawn instead.
class FrameWorker {
 public:
  // notify runs on the worker thread after every finished or failed frame
  // (not after an abandoned one); it must only hand the news over.
  // frameBegins, when given, runs on the worker thread as a frame begins,
  // with its generation (tests hold a frame in flight with it).
  explicit FrameWorker(std::function<void()> notify,
                       std::function<void(std::uint64_t)> frameBegins = {});
  // Stops a frame in flight at its next progress check and joins.
  ~FrameWorker();
  FrameWorker(const FrameWorker&) = delete;
  FrameWorker& operator=(const FrameWorker&) = delete;

  // Queues a request, replacing one that waits; returns its generation.
  std::uint64_t Post(FrameRequest request);

  // Drops a waiting request and makes the frame in flight and every frame
  // of a generation up to `upTo` useless (a Start has begun).
  void Discard(std::uint64_t upTo);
  // The same up to the last generation given out (also a refinement's),
  // in one step; returns that generation.
  std::uint64_t DiscardAll();

  // Copies the last finished picture into `picture` and returns its frame,
  // when that frame is newer than `after` and not discarded. A picture of
  // another size is first made the finished one's size.
  bool TakeFinished(std::uint64_t after, Bitmap24& picture, FinishedFrame& frame);

  // True when no request waits and no frame is in flight.
  bool Idle() const;
  // Waits until Idle (for tests and the benchmark).
  void WaitIdle() const;

 private:
  void Loop();
  bool KeepGoing();

  std::function<void()> notify_;
  std::function<void(std::uint64_t)> frameBegins_;
  std::unique_ptr<EngineContext> context_;
  KeptSurface kept_;
  std::size_t pictureMemoryLimit_ = 0;  // PreparePicture's, for every frame

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool stop_ = false;
  bool waiting_ = false;  // a request is in the slot
  bool busy_ = false;     // a frame is in flight
  FrameRequest slot_;
  std::uint64_t nextGeneration_ = 1;
  std::uint64_t discardedUpTo_ = 0;
  std::uint64_t inFlight_ = 0;
  PictureOptions inFlightOptions_;  // the frame in flight's
  bool inFlightRefinement_ = false;
  ExactStepRule stepRule_;  // the worker thread's only
  std::chrono::steady_clock::time_point slotPosted_;

  Bitmap24 finishedPicture_;
  FinishedFrame finished_;
  bool hasFinished_ = false;

  std::thread thread_;  // last: started when everything else exists
};

}  // namespace isoshade
