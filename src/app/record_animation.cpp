/*
 * Joins the frames object to the file writer through two callbacks, so drawing and progress share
 * one stopped state.
 */
#include "app/record_animation.h"

#include "app/animation_frames.h"

namespace isoshade {

AnimationResult RecordAnimation(AnimationRequest& request, EngineContext& context,
                                const DescribeRunFailure& describe, const FrameProgress& progress,
                                ProgressHook keepGoing) {
  AnimationFrames frames(request, context, describe);
  AnimationResult result = frames.Begin(keepGoing);
  if (!result.Message.empty()) return result;

  const FrameSource source = [&](int index, const Bitmap24*& frame) -> std::string {
    return frames.Draw(index, frame, keepGoing);
  };
  // With no progress function given, writing goes on until a stop raised elsewhere, such as during
  // a frame's drawing, shows here.
  const FrameProgress step = [&](int done, int total) {
    if (progress && !progress(done, total)) frames.Stop();
    return !frames.Stopped();
  };
  result.Message =
      WriteAnimation(request.Path, request.Format, context.Images.Image.Width(),
                     context.Images.Image.Height(), request.Fps, request.Frames, source, step);
  // Both are needed: a stop that ends with another message is reported as that failure.
  result.Cancelled = frames.Stopped() && result.Message == kAnimationCancelled;
  return result;
}

}  // namespace isoshade
