#include "app/draw_exact_view.h"

#include "app/clip_store.h"
#include "app/draw_picture.h"
#include "base/messages.h"
#include "formula/is_whole_expression.h"
#include "raster/average_blocks.h"
#include "view/color_stage.h"
#include "view/draw_legend.h"
#include "view/draw_overlay.h"
#include "view/shade_vertex.h"

namespace isoshade {

std::string_view DrawExactView(EngineContext& context, const PictureOptions& options,
                               const PostfixProgram& program, ProgressHook progress, PassForm form,
                               ExactOutcome& outcome, int pixelStep) {
  outcome = ExactOutcome();
  const RenderSettings& settings = context.Settings;
  // The mesh view learns this at its first lattice point; the rays would
  // only count every ray as failed, so it is asked once, before any ray.
  if (!IsWholeExpression(program)) return msg::kEvalBadExpression;

  ViewImages& drawn = DrawnImages(context, options);
  int tiles = 0;
  // The last tile's call is held back until the picture, averaged, is
  // whole: a caller that shows the picture at done == total shows it all.
  auto hook = [&](int done, int total) {
    tiles = total;
    return done == total || progress(done, total);
  };
  PostfixProgram clipProgram;
  const PostfixProgram* clipG = CompileClipG(options.Clip, clipProgram);
  // The lines drawn with the surface are hidden by the hits' nearness.
  DepthBuffer* nearness = NeedsOverlay(options) ? &context.Depth : nullptr;
  if (form == PassForm::Reference) {
    GradientScratch scratch;
    outcome = DrawExactPictureReference(program, settings, context.View, options, drawn, scratch,
                                        clipG, nearness);
  } else {
    if (!context.Exact) context.Exact = std::make_unique<ExactScratch>();
    outcome = DrawExactPicture(program, settings, context.View, options, drawn, *context.Exact,
                               hook, ExactCores::Two, pixelStep, clipG, nearness);
  }
  if (nearness != nullptr) {
    DrawOverlay(settings, context.View, options, drawn.Image, *nearness);
    // A legend stays over the lines, as in the lattice view: drawn again.
    if (options.Color.Legend && outcome.Finished) {
      DrawLegend(drawn.Image,
                 ColorStage(options.Color, SurfaceColor(context.View), outcome.ColorSeen));
    }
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
