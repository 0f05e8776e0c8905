// The page's engine calls, natively: what the browser's worker asks of the
// engine, made here in the same order, so the browser's figures have a
// native twin. For the default surface, one line per measurement,
// "<name> <points> <median ms> <best ms>":
//   start       Start (RunStartPipeline, banded), the picture then copied
//               to RGBA (CopyToRgba), as the page's Start
//   frame       a drag frame: the angles turned by TurnByDrag and the kept
//               triangles drawn again (RunFramePipeline), then the copy
//   copy        CopyToRgba of the 500 x 500 picture alone
// The browser build runs the engine on one thread; run this under
// `taskset -c 0` for the same (the helper thread then shares that core).
// Run: build/bench/bench_page_engine [repeats]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/engine_context.h"
#include "app/frame_pipeline.h"
#include "app/panel_fields.h"
#include "app/set_y2.h"
#include "app/start_pipeline.h"
#include "app/turn_by_drag.h"
#include "web/rgba_picture.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace isoshade;

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Print(const char* name, const char* points, std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::printf("%s %s %.2f %.2f\n", name, points, values[values.size() / 2], values.front());
}

// EditY2 follows the window before each run, as the page's session sets it.
void FollowWindow(PanelFields& fields, EngineContext& context, const PictureOptions& options) {
  fields.EditY2 = SetY2(context.View, fields.EditX1, fields.EditX2, fields.EditY1, options.Width,
                        options.Height);
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  PanelFields fields = DefaultPanelFields();
  const PictureOptions options;
  KeptSurface kept;
  std::vector<std::uint8_t> rgba;
  int failures = 0;

  for (const char* points : {"25", "101"}) {
    fields = DefaultPanelFields();
    fields.EditNodalPoints = points;
    std::vector<double> start, frame, copy;
    for (int i = 0; i <= repeats; ++i) {
      FollowWindow(fields, *context, options);
      const Clock::time_point begun = Clock::now();
      kept.Valid = false;
      const StartResult result =
          RunStartPipeline(fields, options, *context, ProgressHook(), PassForm::Banded);
      web::CopyToRgba(context->Images.Image, rgba);
      if (i > 0) start.push_back(Since(begun));  // the first warms the context
      failures += result.Message.empty() ? 0 : 1;
    }

    // A drag from the default angles, each frame a few pixels further.
    const double alfa = std::atof(fields.EditAlfa.c_str());
    const double beta = std::atof(fields.EditBeta.c_str());
    for (int i = 0; i <= repeats; ++i) {
      const DragAngles angles = TurnByDrag(alfa, beta, 12 + 3 * i, i % 2);
      fields.EditAlfa = angles.Alfa;
      fields.EditBeta = angles.Beta;
      FollowWindow(fields, *context, options);
      const Clock::time_point begun = Clock::now();
      const FrameResult result = RunFramePipeline(fields, options, *context, kept);
      web::CopyToRgba(context->Images.Image, rgba);
      if (i > 0) frame.push_back(Since(begun));  // the first builds the surface
      failures += result.Run.Message.empty() ? 0 : 1;
    }

    for (int i = 0; i < repeats; ++i) {
      const Clock::time_point begun = Clock::now();
      web::CopyToRgba(context->Images.Image, rgba);
      copy.push_back(Since(begun));
    }
    Print("start", points, start);
    Print("frame", points, frame);
    Print("copy", points, copy);
    std::fflush(stdout);
  }
  return failures == 0 ? 0 : 1;
}
