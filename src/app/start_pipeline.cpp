#include "app/start_pipeline.h"

#include <chrono>

#include "app/draw_picture.h"
#include "app/read_settings.h"
#include "formula/compile_postfix.h"
#include "surface/extract_triangles.h"
#include "surface/extract_triangles_reference.h"
#include "surface/grid_limits.h"
#include "surface/sample_grid.h"
#include "surface/sample_grid_reference.h"
#include "surface/set_grid_step.h"
#include "view/draw_shaded_surface.h"
#include "view/draw_shaded_surface_reference.h"
#include "view/set_light_dir.h"
#include "view/set_view_frame.h"
#include "view/window_mapping.h"

namespace isoshade {

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

class StageClock {
 public:
  // Adds the time since the previous lap (or since construction) to slot.
  void Lap(double& slot) {
    const Clock::time_point now = Clock::now();
    slot += MillisecondsSince(mark_, now);
    mark_ = now;
  }
  // Starts the next lap now, leaving out the time since the last one.
  void Skip() { mark_ = Clock::now(); }
  double SinceStart() const { return MillisecondsSince(start_, Clock::now()); }

 private:
  Clock::time_point start_ = Clock::now();
  Clock::time_point mark_ = start_;
};

}  // namespace

std::string_view BuildSurface(const RenderSettings& settings, EngineContext& context,
                              StageTimes& times, PassForm form) {
  const bool fast = form == PassForm::Fast;
  StageClock clock;
  // Settings the grid cannot hold (too few or too many points, an empty or
  // reversed box) are refused before anything is sampled.
  std::string_view message = CheckGridSettings(settings);
  if (message.empty()) SetGridStep(settings, context.View);
  clock.Lap(times.Read);
  if (!message.empty()) return message;

  PostfixProgram program;
  message = CompilePostfix(settings.Formula, program, context.Formula);
  clock.Lap(times.Compile);
  if (!message.empty()) return message;

  message = fast ? SampleGrid(settings, program, context.View, context.Grid)
                 : SampleGridReference(settings, program, context.View, context.Grid);
  clock.Lap(times.Sample);
  if (!message.empty()) return message;

  if (fast) {
    ExtractTriangles(context.Grid, context.Store);
  } else {
    ExtractTrianglesReference(context.Grid, context.Store);
  }
  clock.Lap(times.Extract);
  return {};
}

std::string_view PrepareView(EngineContext& context, const PictureOptions* options,
                             std::size_t memoryLimit) {
  ViewState& view = context.View;
  std::string_view message;
  if (options != nullptr) {
    message = PreparePicture(context, *options, memoryLimit);
    if (message.empty()) message = SetUpPictureMapping(context, *options);
  } else {
    FillBackground(context.Images, 255, 255, 230);
    message = SetWindowMapping(view, view.WinX1, view.WinX2, view.WinY1, view.WinY2,
                               context.Images.Image.Width(), context.Images.Image.Height());
  }
  if (message.empty()) {
    SetViewFrame(view, context.Settings.Alfa, context.Settings.Beta, view.CenterDist);
    SetLightDir(view.LightDir, view.AlfaLight, view.BetaLight);
  }
  return message;
}

namespace {

// The Start command; `options` null is the command without picture options,
// drawing into the images as they are.
StartResult RunStart(const PanelFields& panel, const PictureOptions* options,
                     EngineContext& context, ProgressHook progress, PassForm form) {
  StartResult result;
  ViewState& view = context.View;
  RenderSettings& settings = context.Settings;  // read afresh, memory reused
  StageClock clock;
  auto finish = [&]() -> StartResult& {
    result.Times.Total = clock.SinceStart();
    return result;
  };

  const ReadSettingsResult read = ReadSettings(panel, settings, view);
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

  result.Message = BuildSurface(settings, context, result.Times, form);
  clock.Skip();  // BuildSurface timed its own stages
  if (!result.Message.empty()) return finish();
  result.TriangleCount = context.Store.TriangleCount;

  if (options != nullptr) {
    result.Stopped = !DrawPicture(context, *options, progress, form == PassForm::Reference);
  } else {
    result.Stopped =
        form == PassForm::Fast
            ? !DrawShadedSurface(context.Store, settings, view, context.Images, progress)
            : !DrawShadedSurfaceReference(context.Store, settings, view, context.Images, progress);
  }
  clock.Lap(result.Times.Draw);
  return finish();
}

}  // namespace

StartResult RunStartPipeline(const PanelFields& panel, EngineContext& context,
                             ProgressHook progress, PassForm form) {
  return RunStart(panel, nullptr, context, progress, form);
}

StartResult RunStartPipeline(const PanelFields& panel, const PictureOptions& options,
                             EngineContext& context, ProgressHook progress, PassForm form) {
  return RunStart(panel, &options, context, progress, form);
}

}  // namespace isoshade
