// Recording an animation from the panel's fields, for the command line's
// animate and the desktop program's Record…. In: the fields, what moves (a
// full turn, or one parameter from A to B), the frame count and rate, the
// output path, and an engine context prepared as the view window is. Out:
// the file written by WriteAnimation, frame i being the picture
// RunFramePipeline draws with the moving field's text set to the frame's
// value (ShortestRealText); or the message that stopped it, no file left.
#pragma once

#include <functional>
#include <string>

#include "app/engine_context.h"
#include "app/frame_pipeline.h"
#include "app/panel_fields.h"
#include "base/picture_options.h"
#include "io/animation_file.h"
#include "view/progress_hook.h"

namespace isoshade {

// The Alfa of frame i of n in a turn that starts at alfa: alfa + 360 i / n.
double TurnAlfa(double alfa, int i, int n);

// The value of frame i of n in a sweep from `from` to `to`:
// from + (to - from) i / (n - 1).
double SweepValue(double from, double to, int i, int n);

struct AnimationRequest {
  PanelFields Fields;      // as typed; the moving field's text changes frame by frame
  PictureOptions Options;  // every frame is drawn with them, at their size
  bool Turn = false;       // a turn moves EditAlfa from the Alfa the fields give
  PanelField Swept = PanelField::EditAlfa;  // a sweep's parameter field
  double From = 0.0;                        // a sweep's first and last values
  double To = 0.0;
  int Frames = 0;
  int Fps = 25;
  std::string Path;
  AnimationFormat Format = AnimationFormat::WebP;
};

// The text for a run that failed: `frame` is -1 for the first run with the
// fields as given, else the index of the frame; fields hold its texts.
using DescribeRunFailure =
    std::function<std::string(const StartResult& run, int frame, const PanelFields& fields)>;

struct AnimationResult {
  std::string Message;     // empty when the file was written
  bool FirstRun = false;   // Message is the first run's, nothing was begun
  bool Cancelled = false;  // progress or keepGoing said stop
};

// First the fields as given are run once: a field that cannot be read (or,
// for a turn, any message) stops the recording there, and a turn starts
// from the Alfa read. Then WriteAnimation draws the frames; a turn keeps the
// extracted triangles, a sweep builds the surface for every value.
// keepGoing is asked during each frame's drawing, so a cancel acts within a
// frame; progress after each frame, as WriteAnimation calls it.
AnimationResult RecordAnimation(AnimationRequest& request, EngineContext& context,
                                const DescribeRunFailure& describe,
                                const FrameProgress& progress = {},
                                ProgressHook keepGoing = ProgressHook());

}  // namespace isoshade
