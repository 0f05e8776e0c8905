#include "app/draw_exact_view.h"

#include "app/draw_picture.h"
#include "base/messages.h"
#include "formula/code_bytes.h"
#include "formula/variables.h"
#include "raster/average_blocks.h"

namespace isoshade {

namespace {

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
                               const PostfixProgram& program, ProgressHook progress, PassForm form,
                               ExactOutcome& outcome, int pixelStep) {
  outcome = ExactOutcome();
  const RenderSettings& settings = context.Settings;
  if (!IsWholeExpression(program)) return msg::kEvalBadExpression;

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
