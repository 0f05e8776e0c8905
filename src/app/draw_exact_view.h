// The exact view in a run: the picture drawn by casting each pixel's ray
// (DrawExactPicture) instead of drawing the lattice's triangles. In: the
// engine context with the settings read and the view prepared (PrepareView:
// picture cleared, mapping, view frame, light), the picture options. Out:
// the picture in context.Images.Image and what the rays found, or the
// message that stopped the run.
#pragma once

#include <string_view>

#include "app/engine_context.h"
#include "app/pass_form.h"
#include "base/picture_options.h"
#include "trace/draw_exact_picture.h"
#include "view/progress_hook.h"

namespace isoshade {

struct ExactViewTimes {
  double Compile = 0.0;  // grid check, formula check and compilation
  double Draw = 0.0;     // the rays, shading and the averaging of a smoothed picture
};

// The settings are checked as Start checks them before sampling
// (CheckGridSettings: the grid points and the box, with Start's messages)
// and the grid step set, the formula compiled (its messages), then the
// picture drawn: with PassForm::Reference by DrawExactPictureReference,
// otherwise by DrawExactPicture on both cores with context.Exact (made on
// first use). A smoothed picture is averaged into context.Images.Image,
// also when the hook stopped the drawing. No lattice is sampled and the
// triangle store is left as it was.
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
                               ProgressHook progress, PassForm form, ExactOutcome& outcome,
                               ExactViewTimes& times, int pixelStep = 1);

}  // namespace isoshade
