#include "app/frame_pipeline.h"

#include <bit>
#include <chrono>
#include <cstdint>

#include "app/draw_exact_view.h"
#include "app/draw_picture.h"
#include "app/read_settings.h"
#include "surface/set_grid_step.h"

namespace isoshade {

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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

FrameResult RunFramePipeline(const PanelFields& panel, const PictureOptions& options,
                             EngineContext& context, KeptSurface& kept, ProgressHook keepGoing,
                             std::size_t memoryLimit, int exactStep) {
  FrameResult frame;
  StartResult& result = frame.Run;
  ViewState& view = context.View;
  RenderSettings& settings = context.Settings;
  const Clock::time_point start = Clock::now();
  auto finish = [&]() -> FrameResult& {
    result.Times.Total = MillisecondsSince(start);
    return frame;
  };

  const ReadSettingsResult read = ReadSettings(panel, settings, view);
  if (!read.Message.empty()) {
    result.Message = read.Message;
    result.HasField = true;
    result.Field = read.Field;
    result.Times.Read = MillisecondsSince(start);
    return finish();
  }

  result.Message = PrepareView(context, options, memoryLimit);
  result.Times.Read = MillisecondsSince(start);
  if (!result.Message.empty()) return finish();

  if (options.Exact) {
    // The rays need no lattice: the kept surface stays as it is, for the
    // frames after Exact is unticked.
    ExactViewTimes exact;
    result.Exact = true;
    result.Message = DrawExactView(context, options, keepGoing, PassForm::Banded, result.Traced,
                                   exact, exactStep);
    result.Times.Compile = exact.Compile;
    result.Times.Draw = exact.Draw;
    frame.Abandoned = result.Message.empty() && !result.Traced.Finished;
    result.Stopped = frame.Abandoned;
    return finish();
  }

  if (Matches(kept, settings, view)) {
    // The same numbers gave this store before, and passed the grid's check.
    SetGridStep(settings, view);
  } else {
    if (!keepGoing(0, 0)) {
      frame.Abandoned = true;
      return finish();
    }
    kept.Valid = false;
    frame.Rebuilt = true;
    result.Message = BuildSurface(settings, context, result.Times, PassForm::Banded);
    if (!result.Message.empty()) return finish();
    Remember(kept, settings, view);
    if (!keepGoing(0, 0)) {
      frame.Abandoned = true;
      return finish();
    }
  }
  result.TriangleCount = context.Store.TriangleCount;

  const Clock::time_point drawStart = Clock::now();
  frame.Abandoned = !DrawPicture(context, options, keepGoing, PassForm::Banded, &frame.Counts);
  result.Stopped = frame.Abandoned;
  result.Times.Draw = MillisecondsSince(drawStart);
  return finish();
}

std::string DescribeLeftOut(const DrawnCounts& counts, const RenderSettings& settings,
                            const ViewState& view) {
  if (counts.AtEye + counts.PastEdge == 0) return {};
  std::string text = std::to_string(counts.Drawn) + " drawn";
  const Vector3D& eye = view.Eye;
  const bool eyeInBox = eye.X >= settings.DefX1 && eye.X <= settings.DefX2 &&
                        eye.Y >= settings.DefY1 && eye.Y <= settings.DefY2 &&
                        eye.Z >= settings.DefZ1 && eye.Z <= settings.DefZ2;
  // Depth cuts triangles at a near plane and at the picture's edge instead
  // of leaving them out, so it is what draws them: the text says so.
  if (counts.Drawn == 0 && counts.AtEye > 0 && eyeInBox)
    return text + ": the eye is inside the box; tick Depth to see inside";
  if (counts.AtEye > 0) {
    text += ", " + std::to_string(counts.AtEye) + " left out at the eye's plane";
  }
  if (counts.PastEdge > 0) {
    text += ", " + std::to_string(counts.PastEdge) + " left out past the picture's edge";
  }
  return text + "; tick Depth to draw them";
}

}  // namespace isoshade
