/*
 * Draws an animation by writing a new number into one panel field for each frame and running the
 * frame pipeline on the fields again. A first run on the fields as given finds errors before any
 * file is begun, supplies a turn's starting angle and leaves the image whose size the file takes.
 * WriteAnimation then pulls the frames through a callback, and both hooks share one stop flag.
 */
#include "app/record_animation.h"

#include "app/real_text.h"

namespace isoshade {

// From 30 in 4 frames: 30, 120, 210, 300. The full 390 is left out, since it would show the first
// picture twice when the animation loops.
double TurnAlfa(double alfa, int i, int n) { return alfa + 360.0 * i / n; }

// Both ends are drawn: from 1 to 3 in 5 frames gives 1, 1.5, 2, 2.5, 3. It needs n of at least 2,
// as n - 1 is the divisor.
double SweepValue(double from, double to, int i, int n) { return from + (to - from) * i / (n - 1); }

AnimationResult RecordAnimation(AnimationRequest& request, EngineContext& context,
                                const DescribeRunFailure& describe, const FrameProgress& progress,
                                ProgressHook keepGoing) {
  AnimationResult result;
  PanelFields& fields = request.Fields;
  const PanelField swept = request.Turn ? PanelField::EditAlfa : request.Swept;
  KeptSurface kept;
  bool stopped = false;
  // The flag latches: once keepGoing has said no, a later yes cannot resume the recording.
  auto goOn = [&keepGoing, &stopped](int done, int total) {
    if (!keepGoing(done, total)) stopped = true;
    return !stopped;
  };

  const FrameResult first = RunFramePipeline(fields, request.Options, context, kept, goOn);
  if (stopped || first.Abandoned) {
    result.Message = kAnimationCancelled;
    result.FirstRun = true;
    result.Cancelled = true;
    return result;
  }
  // A sweep goes on after a message tied to no field, because the swept values will replace the
  // text this run used.
  if (!first.Run.Message.empty() && (request.Turn || first.Run.HasField)) {
    result.Message = describe(first.Run, -1, fields);
    result.FirstRun = true;
    return result;
  }
  if (request.Turn) request.From = context.Settings.Alfa;

  // The frame handed over is the context's own image, not a copy, and the text is written into the
  // request's own fields, which keep the last frame's value afterwards.
  const FrameSource source = [&](int index, const Bitmap24*& frame) -> std::string {
    const double value = request.Turn ? TurnAlfa(request.From, index, request.Frames)
                                      : SweepValue(request.From, request.To, index, request.Frames);
    FieldText(fields, swept) = ShortestRealText(value);
    const FrameResult run = RunFramePipeline(fields, request.Options, context, kept, goOn);
    if (stopped || run.Abandoned) return std::string(kAnimationCancelled);
    if (!run.Run.Message.empty()) return describe(run.Run, index, fields);
    frame = &context.Images.Image;
    return {};
  };
  const FrameProgress step = [&](int done, int total) {
    if (progress && !progress(done, total)) stopped = true;
    return !stopped;
  };
  result.Message =
      WriteAnimation(request.Path, request.Format, context.Images.Image.Width(),
                     context.Images.Image.Height(), request.Fps, request.Frames, source, step);
  // A stop that comes too late to change the outcome is no cancellation: a finished file or
  // another error keeps its own result.
  result.Cancelled = stopped && result.Message == kAnimationCancelled;
  return result;
}

}  // namespace isoshade
