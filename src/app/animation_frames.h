// The frames of a recording, one call each: RecordAnimation's frame source
// and the page's recorder (which returns to its event loop between frames)
// draw them with this one class. In: the request (its fields as typed,
// what moves, the frame count) and an engine context prepared as the view
// window is. Out: frame i, the picture RunFramePipeline draws with the
// moving field's text set to the frame's value (ShortestRealText), in the
// context's picture; or the message that stopped it.
#pragma once

#include <string>

#include "app/engine_context.h"
#include "app/frame_pipeline.h"
#include "app/record_animation.h"
#include "raster/bitmap24.h"
#include "view/progress_hook.h"

namespace isoshade {

class AnimationFrames {
 public:
  // request, context and describe must outlive the frames.
  AnimationFrames(AnimationRequest& request, EngineContext& context,
                  const DescribeRunFailure& describe);

  // The fields as given, run once: a field that cannot be read (or, for a
  // turn, any message) is the result's message with FirstRun; a stop is
  // kAnimationCancelled. A turn then starts from the Alfa read.
  AnimationResult Begin(ProgressHook keepGoing = ProgressHook());

  // Draws frame `index` into the context's picture and points `frame` at
  // it; or returns the frame's message (describe's words), or
  // kAnimationCancelled once keepGoing or Stop said stop. A turn keeps the
  // extracted triangles, a sweep builds the surface for every value.
  std::string Draw(int index, const Bitmap24*& frame, ProgressHook keepGoing = ProgressHook());

  // From now on every frame is cancelled.
  void Stop() { stopped_ = true; }
  bool Stopped() const { return stopped_; }

 private:
  // Runs the fields with the stop latched: once keepGoing says no, every
  // later question is answered no.
  FrameResult Run(ProgressHook keepGoing);

  AnimationRequest& request_;
  EngineContext& context_;
  const DescribeRunFailure& describe_;
  KeptSurface kept_;
  bool stopped_ = false;
};

}  // namespace isoshade
