#include "app/start_pipeline.h"

#include <chrono>

#include "app/read_settings.h"
#include "formula/compile_postfix.h"
#include "surface/extract_triangles.h"
#include "surface/grid_limits.h"
#include "surface/sample_grid.h"
#include "surface/set_grid_step.h"
#include "view/draw_shaded_surface.h"
#include "view/set_light_dir.h"
#include "view/set_view_frame.h"
#include "view/window_mapping.h"

namespace isoshade {

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

StartResult RunStartPipeline(const PanelFields& panel, EngineContext& context,
                             ProgressHook progress) {
  StartResult result;
  ViewState& view = context.View;
  RenderSettings& settings = result.Settings;
  const Clock::time_point start = Clock::now();
  Clock::time_point mark = start;
  auto lap = [&mark](double& slot) {
    const Clock::time_point now = Clock::now();
    slot = MillisecondsSince(mark, now);
    mark = now;
  };
  auto finish = [&]() -> StartResult& {
    result.Times.Total = MillisecondsSince(start, Clock::now());
    return result;
  };

  const ReadSettingsResult read = ReadSettings(panel, settings, view);
  if (!read.Message.empty()) {
    result.Message = read.Message;
    result.HasField = true;
    result.Field = read.Field;
    lap(result.Times.Read);
    return finish();
  }

  FillBackground(context.Images, 255, 255, 230);
  result.Message =
      SetWindowMapping(view, view.WinX1, view.WinX2, view.WinY1, view.WinY2,
                       context.Images.Image.Width(), context.Images.Image.Height());
  if (!result.Message.empty()) {
    lap(result.Times.Read);
    return finish();
  }
  SetViewFrame(view, settings.Alfa, settings.Beta, view.CenterDist);
  SetLightDir(view.LightDir, view.AlfaLight, view.BetaLight);

  // Settings the grid cannot hold (too few or too many points, an empty or
  // reversed box) are refused before anything is sampled.
  result.Message = CheckGridSettings(settings);
  if (!result.Message.empty()) {
    lap(result.Times.Read);
    return finish();
  }
  SetGridStep(settings, view);
  lap(result.Times.Read);

  PostfixProgram program;
  result.Message = CompilePostfix(settings.Formula, program);
  lap(result.Times.Compile);
  if (!result.Message.empty()) return finish();

  result.Message = SampleGrid(settings, program, view, context.Grid);
  lap(result.Times.Sample);
  if (!result.Message.empty()) return finish();

  ExtractTriangles(context.Grid, context.Store);
  result.TriangleCount = context.Store.TriangleCount;
  lap(result.Times.Extract);

  result.Stopped = !DrawShadedSurface(context.Store, settings, view, context.Images, progress);
  lap(result.Times.Draw);
  return finish();
}

}  // namespace isoshade
