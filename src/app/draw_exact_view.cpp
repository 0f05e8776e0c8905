#include "app/draw_exact_view.h"

#include <chrono>

#include "app/draw_picture.h"
#include "base/messages.h"
#include "formula/compile_postfix.h"
#include "formula/is_whole_expression.h"
#include "raster/average_blocks.h"
#include "surface/grid_limits.h"
#include "surface/set_grid_step.h"

namespace isoshade {

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

std::string_view DrawExactView(EngineContext& context, const PictureOptions& options,
                               ProgressHook progress, PassForm form, ExactOutcome& outcome,
                               ExactViewTimes& times, int pixelStep) {
  outcome = ExactOutcome();
  const Clock::time_point start = Clock::now();
  const RenderSettings& settings = context.Settings;
  // The same refusals as Start's, in its order, so a field that Start
  // refuses is refused here with the same message.
  std::string_view message = CheckGridSettings(settings);
  if (!message.empty()) return message;
  SetGridStep(settings, context.View);
  PostfixProgram program;
  message = CompilePostfix(settings.Formula, program, context.Formula);
  // The mesh view learns this at its first lattice point; the rays would
  // only count every ray as failed, so it is asked once, before any ray.
  if (message.empty() && !IsWholeExpression(program)) message = msg::kEvalBadExpression;
  times.Compile = MillisecondsSince(start);
  if (!message.empty()) return message;

  const Clock::time_point drawStart = Clock::now();
  ViewImages& drawn = DrawnImages(context, options);
  int tiles = 0;
  // The last tile's call is held back until the picture, averaged, is
  // whole: a caller that shows the picture at done == total shows it all.
  auto hook = [&](int done, int total) {
    tiles = total;
    return done == total || progress(done, total);
  };
  if (form == PassForm::Reference) {
    GradientScratch scratch;
    outcome = DrawExactPictureReference(program, settings, context.View, options, drawn, scratch);
  } else {
    if (!context.Exact) context.Exact = std::make_unique<ExactScratch>();
    outcome = DrawExactPicture(program, settings, context.View, options, drawn, *context.Exact,
                               hook, ExactCores::Two, pixelStep);
  }
  if (options.Smooth > 1) AverageBlocks(drawn.Image, options.Smooth, context.Images.Image);
  times.Draw = MillisecondsSince(drawStart);
  if (outcome.Finished) {
    if (tiles == 0) {
      tiles = (drawn.Image.Width() + kExactTile - 1) / kExactTile *
              ((drawn.Image.Height() + kExactTile - 1) / kExactTile);
    }
    progress(tiles, tiles);
  }
  return {};
}

}  // namespace isoshade
