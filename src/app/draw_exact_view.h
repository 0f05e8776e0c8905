// The exact view in a run: the picture drawn by casting each pixel's ray
// (DrawExactPicture) instead of drawing the lattice's triangles. In: the
// engine context with the settings read, the view prepared (PrepareView:
// picture cleared, mapping, view frame, light) and the grid step set, the
// picture options and the compiled formula. Out:
// the picture in context.Images.Image and what the rays found, or the
// message that stopped the run.
#pragma once

#include <string_view>

#include "app/engine_context.h"
#include "app/pass_form.h"
#include "base/picture_options.h"
#include "formula/postfix_program.h"
#include "trace/draw_exact_picture.h"
#include "view/progress_hook.h"

namespace isoshade {

// program is the formula as RunStages compiles it after the grid's check,
// the stages Start runs before sampling, with their messages. A program
// that is not one whole expression gives the mesh view's message before
// any ray is cast. Then the picture is drawn:
// with PassForm::Reference by DrawExactPictureReference, otherwise by
// DrawExactPicture on both cores with context.Exact (made on first use). A
// smoothed picture is averaged into context.Images.Image, also when the
// hook stopped the drawing. No lattice is sampled and the triangle store is
// left as it was.
//
// progress is called after tiles of the picture as DrawExactPicture asks
// (done and total in tiles, never done == total), then once with done ==
// total when the whole picture, averaged, is in context.Images.Image.
// Returns the message ("" when the picture was drawn, also when the hook
// stopped it: outcome.Finished tells).
//
// With a pixelStep k > 1 (the frames of a drag) only every k-th pixel's ray
// is cast, filling k x k pixels (DrawExactPicture's coarse frame).
std::string_view DrawExactView(EngineContext& context, const PictureOptions& options,
                               const PostfixProgram& program, ProgressHook progress, PassForm form,
                               ExactOutcome& outcome, int pixelStep = 1);

}  // namespace isoshade
