/*
 * Moves one field's text from frame to frame and runs the frame pipeline on the fields each time.
 * Begin must come before Draw: for a turn it stores the Alfa read as the starting angle. Draw
 * writes into the request's own fields, so the request changes as frames are drawn. Both share the
 * kept surface and the latched stop through Run.
 */
#include "app/animation_frames.h"

#include "app/real_text.h"

namespace isoshade {

// Declared in record_animation.h, where the command line finds them; here,
// because the page's build has the frames but not WriteAnimation.
double TurnAlfa(double alfa, int i, int n) { return alfa + 360.0 * i / n; }

// n must be at least 2, since n - 1 divides: from 0 to 1 with n = 5, frame 2 gives 0.5.
double SweepValue(double from, double to, int i, int n) { return from + (to - from) * i / (n - 1); }

AnimationFrames::AnimationFrames(AnimationRequest& request, EngineContext& context,
                                 const DescribeRunFailure& describe)
    : request_(request), context_(context), describe_(describe) {}

FrameResult AnimationFrames::Run(ProgressHook keepGoing) {
  auto goOn = [&keepGoing, this](int done, int total) {
    if (!keepGoing(done, total)) stopped_ = true;
    return !stopped_;
  };
  return RunFramePipeline(request_.Fields, request_.Options, context_, kept_, goOn);
}

AnimationResult AnimationFrames::Begin(ProgressHook keepGoing) {
  AnimationResult result;
  const FrameResult first = Run(keepGoing);
  if (stopped_ || first.Abandoned) {
    result.Message = kAnimationCancelled;
    result.FirstRun = true;
    result.Cancelled = true;
    return result;
  }
  // A sweep goes on past a message that names no field, because its later values can still give a
  // picture.
  if (!first.Run.Message.empty() && (request_.Turn || first.Run.HasField)) {
    result.Message = describe_(first.Run, -1, request_.Fields);
    result.FirstRun = true;
    return result;
  }
  if (request_.Turn) request_.From = context_.Settings.Alfa;
  return result;
}

std::string AnimationFrames::Draw(int index, const Bitmap24*& frame, ProgressHook keepGoing) {
  const PanelField swept = request_.Turn ? PanelField::EditAlfa : request_.Swept;
  const double value = request_.Turn
                           ? TurnAlfa(request_.From, index, request_.Frames)
                           : SweepValue(request_.From, request_.To, index, request_.Frames);
  FieldText(request_.Fields, swept) = ShortestRealText(value);
  const FrameResult run = Run(keepGoing);
  if (stopped_ || run.Abandoned) return std::string(kAnimationCancelled);
  if (!run.Run.Message.empty()) return describe_(run.Run, index, request_.Fields);
  frame = &context_.Images.Image;
  return {};
}

}  // namespace isoshade
