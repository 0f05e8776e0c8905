/*
 * Takes panel texts through to a drawn picture as a chain of stages that share one EngineContext,
 * where an empty message means success and any other ends the run. RunStartPipeline reads the
 * settings into the context, has PrepareView ready the picture and view, then either hands over to
 * DrawExactView or calls BuildSurface and DrawPicture. BuildSurface leaves its triangles in
 * context.Store for the drawing. The order matters, since later stages take what earlier ones
 * stored in the context.
 */
#include "app/start_pipeline.h"

#include <chrono>

#include "app/draw_exact_view.h"
#include "app/draw_picture.h"
#include "app/read_settings.h"
#include "formula/compile_postfix.h"
#include "surface/extract_triangles.h"
#include "surface/extract_triangles_reference.h"
#include "surface/grid_limits.h"
#include "surface/sample_grid.h"
#include "surface/sample_grid_reference.h"
#include "surface/set_grid_step.h"
#include "view/set_light_dir.h"
#include "view/set_view_frame.h"

namespace isoshade {

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// Keeps two time points: start_ stays fixed for the total, while mark_ moves on at each lap. Laps
// taken 5 ms and 12 ms after construction add 5 and 7 to their slots.
class StageClock {
 public:
  // Adds the time since the previous lap (or since construction) to slot.
  void Lap(double& slot) {
    const Clock::time_point now = Clock::now();
    // Adding rather than assigning lets Read gather both the run's own laps and the grid check in
    // BuildSurface.
    slot += MillisecondsSince(mark_, now);
    mark_ = now;
  }
  // Starts the next lap now, leaving out the time since the last one.
  void Skip() { mark_ = Clock::now(); }
  double SinceStart() const { return MillisecondsSince(start_, Clock::now()); }

 private:
  Clock::time_point start_ = Clock::now();
  // Members are initialised in declaration order, so start_ must stay declared above mark_.
  Clock::time_point mark_ = start_;
};

}  // namespace

std::string_view BuildSurface(const RenderSettings& settings, EngineContext& context,
                              StageTimes& times, PassForm form) {
  const bool reference = form == PassForm::Reference;
  StageClock clock;
  // Settings the grid cannot hold (too few or too many points, an empty or
  // reversed box) are refused before anything is sampled.
  std::string_view message = CheckGridSettings(settings);
  if (message.empty()) SetGridStep(settings, context.View);
  // The lap comes before the test of the message, so a refused run still reports the time it
  // spent.
  clock.Lap(times.Read);
  if (!message.empty()) return message;

  PostfixProgram program;
  message = CompilePostfix(settings.Formula, program, context.Formula);
  clock.Lap(times.Compile);
  if (!message.empty()) return message;

  message = reference ? SampleGridReference(settings, program, context.View, context.Grid)
                      : SampleGrid(settings, program, context.View, context.Grid);
  clock.Lap(times.Sample);
  if (!message.empty()) return message;

  if (reference) {
    ExtractTrianglesReference(context.Grid, context.Store);
  } else {
    ExtractTriangles(context.Grid, context.Store);
  }
  clock.Lap(times.Extract);
  return {};
}

// The surface angles come from context.Settings and the light angles from context.View, so both
// must be filled before this is called.
std::string_view PrepareView(EngineContext& context, const PictureOptions& options,
                             std::size_t memoryLimit) {
  std::string_view message = PreparePicture(context, options, memoryLimit);
  if (message.empty()) message = SetUpPictureMapping(context, options);
  if (message.empty()) {
    ViewState& view = context.View;
    SetViewFrame(view, context.Settings.Alfa, context.Settings.Beta, view.CenterDist);
    SetLightDir(view.LightDir, view.AlfaLight, view.BetaLight);
  }
  return message;
}

StartResult RunStartPipeline(const PanelFields& panel, const PictureOptions& options,
                             EngineContext& context, ProgressHook progress, PassForm form) {
  StartResult result;
  StageClock clock;
  // Each return below goes through finish, so Total is set for failed and stopped runs too.
  auto finish = [&]() -> StartResult& {
    result.Times.Total = clock.SinceStart();
    return result;
  };

  // The settings are read afresh into the context's, reusing their memory.
  const ReadSettingsResult read = ReadSettings(panel, context.Settings, context.View);
  if (!read.Message.empty()) {
    result.Message = read.Message;
    result.HasField = true;
    result.Field = read.Field;
    clock.Lap(result.Times.Read);
    return finish();
  }

  result.Message = PrepareView(context, options);
  clock.Lap(result.Times.Read);
  if (!result.Message.empty()) return finish();

  if (options.Exact) {
    ExactViewTimes exact;
    result.Exact = true;
    result.Message = DrawExactView(context, options, progress, form, result.Traced, exact);
    result.Times.Compile = exact.Compile;
    result.Times.Draw = exact.Draw;
    // An unfinished trace counts as stopped only when there is no message; with one, it is a
    // failure.
    result.Stopped = result.Message.empty() && !result.Traced.Finished;
    clock.Skip();
    return finish();
  }

  result.Message = BuildSurface(context.Settings, context, result.Times, form);
  clock.Skip();  // BuildSurface timed its own stages
  if (!result.Message.empty()) return finish();
  result.TriangleCount = context.Store.TriangleCount;

  // A stopped drawing leaves Message empty, so a caller must look at Stopped as well.
  result.Stopped = !DrawPicture(context, options, progress, form);
  clock.Lap(result.Times.Draw);
  return finish();
}

}  // namespace isoshade
