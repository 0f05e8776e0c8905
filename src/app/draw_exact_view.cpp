#include "app/draw_exact_view.h"

#include <chrono>

#include "app/draw_picture.h"
#include "base/messages.h"
#include "formula/code_bytes.h"
#include "formula/compile_postfix.h"
#include "formula/variables.h"
#include "raster/average_blocks.h"
#include "surface/grid_limits.h"
#include "surface/set_grid_step.h"

namespace isoshade {

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Whether the program is one complete expression, counted as the evaluator
// counts its stack ('x+' or '2x' compile but lack or leave operands). The
// mesh view learns it at its first lattice point; the rays would only count
// every ray as failed, so it is asked once, before any ray.
bool IsWholeExpression(const PostfixProgram& program) {
  int size = 0;
  for (const PostfixItem& item : program) {
    const std::uint8_t c = item.Code;
    if (c == code::kEnd) return size == 1;
    if (c == code::kNumber || variable::IsVariable(c)) {
      ++size;
    } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^') {
      if (size < 2) return false;
      --size;
    } else if (c == code::kSignChange || code::IsFunction(c)) {
      if (size < 1) return false;
    } else {
      return false;
    }
  }
  return false;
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
