// The Start command without any window: panel texts in, finished picture
// (or a message) out. The desktop program and the command-line tool both
// run it; the desktop program adds the window, the repaints and the boxes.
#pragma once

#include <string_view>

#include "app/draw_picture.h"
#include "app/engine_context.h"
#include "app/panel_fields.h"
#include "app/pass_form.h"
#include "base/picture_options.h"
#include "base/render_settings.h"
#include "trace/draw_exact_picture.h"
#include "view/progress_hook.h"

namespace isoshade {

// Wall-clock milliseconds per stage of one run.
struct StageTimes {
  double Read = 0.0;     // reading the panel, clearing, mapping, view frame, light, grid step
  double Compile = 0.0;  // formula check, encoding and compilation
  double Sample = 0.0;   // evaluating the formula over the lattice
  double Extract = 0.0;  // cube pass into the triangle store
  double Draw = 0.0;     // shading pass
  double Total = 0.0;
};

struct StartResult {
  std::string_view Message;  // empty when the picture was drawn to the end
  bool HasField = false;     // a malformed or overflowing field caused Message
  PanelField Field = PanelField::EditRov;
  bool Stopped = false;  // the progress hook asked the pass to stop
  int TriangleCount = 0;
  StageTimes Times;
  // With PictureOptions::Exact: no lattice is sampled (TriangleCount stays
  // 0, Sample and Extract 0 ms) and Traced tells what the rays found.
  bool Exact = false;
  ExactOutcome Traced;
};

// The surface stages of a run, from settings already read: refuse settings
// the grid cannot hold, set the grid step, compile, sample and extract into
// context.Store. Returns the first message ("" when the surface is in the
// store) and adds each stage's time to times.
std::string_view BuildSurface(const RenderSettings& settings, EngineContext& context,
                              StageTimes& times, PassForm form = PassForm::Fast);

// The stages between reading the settings and building the surface: the
// pictures sized to the options (PreparePicture: a message when memory is
// short, before anything is cleared), the picture drawn cleared to
// (255, 255, 230) with its depth buffer, the mapping onto the picture drawn,
// then the view frame and the light. Returns the first message, "" when all
// were set. memoryLimit: PreparePicture's.
std::string_view PrepareView(EngineContext& context, const PictureOptions& options,
                             std::size_t memoryLimit = DefaultPictureMemoryLimit());

// Runs every stage in order: read the settings, size and clear the picture,
// set the pixel mapping, the view frame, the light and the grid step,
// compile, sample, extract and draw (DrawPicture). The first stage that
// fails ends the run with its message; what was written before stays, as
// the desktop program shows it. progress is called as the drawing `form`
// chooses calls it: Fast and Reference after every hundredth triangle and
// once at the end, Banded between chunks of work.
//
// Callers without picture options pass PictureOptions(). In images already
// 500 x 500 (PrepareViewWindow's) that allocates nothing, clears the whole
// picture before the surface is built, maps the window onto all of it and
// draws with DrawShadedSurface through the caller's hook: the picture and
// progress calls of these stages with no option at all (held by
// tests/app/picture_options_test.cpp, failed runs included).
//
// With options.Exact the stages after the view are DrawExactView's: the
// grid check and the compilation with their messages, then the rays (the
// hook asked between tiles); the triangle store is left as it was.
StartResult RunStartPipeline(const PanelFields& panel, const PictureOptions& options,
                             EngineContext& context, ProgressHook progress = ProgressHook(),
                             PassForm form = PassForm::Fast);

}  // namespace isoshade
