#include "app/start_pipeline.h"

#include <bit>
#include <chrono>
#include <cstdint>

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

class StageClock {
 public:
  // Adds the time since the previous lap (or since construction) to slot.
  void Lap(double& slot) {
    const Clock::time_point now = Clock::now();
    slot += MillisecondsSince(mark_, now);
    mark_ = now;
  }
  double SinceStart() const { return MillisecondsSince(start_, Clock::now()); }

 private:
  Clock::time_point start_ = Clock::now();
  // Members are initialised in declaration order, so start_ must stay declared above mark_.
  Clock::time_point mark_ = start_;
};

std::string_view CompileStages(const RenderSettings& settings, EngineContext& context,
                               PostfixProgram& program, StageTimes& times, StageClock& clock) {
  // Settings the grid cannot hold (too few or too many points, an empty or
  // reversed box) are refused before anything is sampled.
  std::string_view message = CheckGridSettings(settings);
  if (message.empty()) SetGridStep(settings, context.View);
  clock.Lap(times.Read);
  if (!message.empty()) return message;

  message = CompilePostfix(settings.Formula, program, context.Formula);
  clock.Lap(times.Compile);
  return message;
}

std::string_view SampleStages(const RenderSettings& settings, const PostfixProgram& program,
                              EngineContext& context, PassForm form, StageTimes& times,
                              StageClock& clock) {
  const bool reference = form == PassForm::Reference;
  const std::string_view message =
      reference ? SampleGridReference(settings, program, context.View, context.Grid)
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

std::string_view BuildStages(const RenderSettings& settings, EngineContext& context, PassForm form,
                             StageTimes& times, StageClock& clock) {
  PostfixProgram program;
  const std::string_view message = CompileStages(settings, context, program, times, clock);
  if (!message.empty()) return message;
  return SampleStages(settings, program, context, form, times, clock);
}

// Bit for bit: a surface is reused only when it would be extracted from
// exactly the same numbers.
bool Same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::array<double, 6> BoxOf(const RenderSettings& s) {
  return {s.DefX1, s.DefX2, s.DefY1, s.DefY2, s.DefZ1, s.DefZ2};
}

std::array<double, 5> ParametersOf(const ViewState& v) {
  return {v.ParamK, v.ParamN, v.ParamR, v.ParamS, v.ParamT};
}

bool Matches(const KeptSurface& kept, const RenderSettings& settings, const ViewState& view) {
  if (!kept.Valid || kept.Formula != settings.Formula || kept.NodalPoints != settings.NodalPoints) {
    return false;
  }
  const std::array<double, 6> box = BoxOf(settings);
  for (std::size_t i = 0; i < box.size(); ++i) {
    if (!Same(box[i], kept.Box[i])) return false;
  }
  const std::array<double, 5> parameters = ParametersOf(view);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (!Same(parameters[i], kept.Parameters[i])) return false;
  }
  return true;
}

void Remember(KeptSurface& kept, const RenderSettings& settings, const ViewState& view) {
  kept.Valid = true;
  kept.Formula = settings.Formula;  // reuses the kept text's memory
  kept.Box = BoxOf(settings);
  kept.NodalPoints = settings.NodalPoints;
  kept.Parameters = ParametersOf(view);
}

}  // namespace

std::string_view BuildSurface(const RenderSettings& settings, EngineContext& context,
                              StageTimes& times, PassForm form) {
  StageClock clock;
  return BuildStages(settings, context, form, times, clock);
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

FrameResult RunStages(const PanelFields& panel, const PictureOptions& options,
                      EngineContext& context, const RunPlan& plan) {
  FrameResult frame;
  StartResult& result = frame.Run;
  StageTimes& times = result.Times;
  StageClock clock;
  auto finish = [&]() -> FrameResult& {
    times.Total = clock.SinceStart();
    return frame;
  };
  const ProgressHook& progress = plan.Progress;

  // 1. The settings are read afresh into the context's, reusing their memory.
  const ReadSettingsResult read = ReadSettings(panel, context.Settings, context.View);
  if (!read.Message.empty()) {
    result.Message = read.Message;
    result.HasField = true;
    result.Field = read.Field;
    clock.Lap(times.Read);
    return finish();
  }
  const RenderSettings& settings = context.Settings;
  // The depth-correct pictures see nothing from the picture plane itself:
  // said before anything is cleared, so the picture shown stays.
  if ((options.Depth || options.Exact) && context.View.CenterDist == 0.0) {
    result.Message = msg::kEyeInPicturePlane;
    result.HasField = true;
    result.Field = PanelField::EditD;
    clock.Lap(times.Read);
    return finish();
  }

  // A clip region that leaves nothing of the box would draw an empty
  // picture: said before anything is cleared.
  const ClipRegion& clip = options.Clip;
  if (clip.HasConvex() && !ConvexMeetsBox(clip, {settings.DefX1, settings.DefY1, settings.DefZ1},
                                          {settings.DefX2, settings.DefY2, settings.DefZ2})) {
    result.Message = msg::kClipRegionEmpty;
    clock.Lap(times.Read);
    return finish();
  }

  // 2. The view.
  result.Message = PrepareView(context, options, plan.MemoryLimit);
  clock.Lap(times.Read);
  if (!result.Message.empty()) return finish();

  // 3. The exact picture, the kept surface, or a new one.
  if (options.Exact) {
    // The rays need no lattice: the store and the kept surface stay as they
    // are, for the runs after Exact is unticked.
    result.Exact = true;
    PostfixProgram program;
    result.Message = CompileStages(settings, context, program, times, clock);
    if (result.Message.empty()) {
      result.Message = DrawExactView(context, options, program, progress, plan.Form, result.Traced,
                                     plan.ExactStep);
      clock.Lap(times.Draw);
    }
    result.Stopped = result.Message.empty() && !result.Traced.Finished;
    result.NoColorValue = result.Traced.NoColorValue;
    result.ColorFailure = result.Traced.ColorFailure;
    frame.Abandoned = result.Stopped;
    return finish();
  }

  KeptSurface* kept = plan.Kept;
  if (kept != nullptr && Matches(*kept, settings, context.View)) {
    // The same numbers gave this store before, and passed the grid's check.
    SetGridStep(settings, context.View);
    clock.Lap(times.Read);
  } else {
    // A frame may be given up before and after the build, its longest part.
    if (kept != nullptr) {
      if (!progress(0, 0)) {
        frame.Abandoned = true;
        return finish();
      }
      kept->Valid = false;
      frame.Rebuilt = true;
    }
    result.Message = BuildStages(settings, context, plan.Form, times, clock);
    if (!result.Message.empty()) return finish();
    if (kept != nullptr) {
      Remember(*kept, settings, context.View);
      if (!progress(0, 0)) {
        frame.Abandoned = true;
        return finish();
      }
    }
  }
  result.TriangleCount = context.Store.TriangleCount;

  // 4. The stored triangles drawn.
  result.Stopped = !DrawPicture(context, options, progress, plan.Form, &result.Counts);
  result.NoColorValue = context.ColorNoValue;
  result.ColorFailure = context.ColorFailureMessage;
  frame.Abandoned = result.Stopped;
  clock.Lap(times.Draw);
  return finish();
}

StartResult RunStartPipeline(const PanelFields& panel, const PictureOptions& options,
                             EngineContext& context, ProgressHook progress, PassForm form) {
  RunPlan plan;
  plan.Form = form;
  plan.Progress = progress;
  return RunStages(panel, options, context, plan).Run;
}

}  // namespace isoshade
