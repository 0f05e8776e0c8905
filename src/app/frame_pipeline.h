// The frames: pictures asked for by the mouse, the sliders, Play and Turn,
// the recording of an animation (Record…, the command line's animate) and
// the page. In: the panel's texts, an engine context, what its triangle
// store holds. Out: the same picture (or message) as RunStartPipeline with
// the same texts, drawn on both cores, reusing the stored triangles when
// only the view changed; and the status line's words for what was left out.
#pragma once

#include <cstddef>
#include <string>

#include "app/engine_context.h"
#include "app/panel_fields.h"
#include "app/start_pipeline.h"
#include "base/picture_options.h"
#include "view/drawn_counts.h"
#include "view/progress_hook.h"

namespace isoshade {

// RunStages with the kept surface and PassForm::Banded: read the settings,
// size and clear the picture, mapping, view frame, light; then, when the formula,
// box, grid points and parameters read equal kept's, only the grid step is
// set again and the stored triangles are drawn; otherwise the surface is
// built anew (kept records it, or becomes invalid when that fails). The
// drawing is DrawPicture's with PassForm::Banded, without repaints: on both
// cores when no option changes the drawing itself. The picture is byte for
// byte RunStartPipeline's with the same texts and options. keepGoing is
// asked between the stages and during the drawing; a false answer abandons
// the frame. Run.Counts tell what the drawing left out; with Depth nothing
// is left out (triangles are clipped). memoryLimit: PreparePicture's.
//
// With options.Exact the picture is DrawExactView's (both cores, keepGoing
// asked between tiles, so a stop takes effect within a tile; at the pixel
// step exactStep); kept and the store are left as they were, and
// Run.Counts stay zero.
FrameResult RunFramePipeline(const PanelFields& panel, const PictureOptions& options,
                             EngineContext& context, KeptSurface& kept,
                             ProgressHook keepGoing = ProgressHook(),
                             std::size_t memoryLimit = DefaultPictureMemoryLimit(),
                             int exactStep = 1);

// What the status line adds after "N triangles" when some were left out:
// "D drawn, A left out at the eye's plane, E left out past the picture's
// edge; tick Depth to draw them" (the counts that apply), or "0 drawn:
// the eye is inside the box; tick Depth to see inside" when nothing could
// be drawn because the eye sits in the definition set. Empty when every
// triangle was drawn (always with Depth, which clips instead).
std::string DescribeLeftOut(const DrawnCounts& counts, const RenderSettings& settings,
                            const ViewState& view);

}  // namespace isoshade
