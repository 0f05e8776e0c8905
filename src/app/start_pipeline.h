// The Start command without any window: panel texts in, finished picture
// (or a message) out. The one list of a run's stages (RunStages) is here:
// Start, every frame (RunFramePipeline), the exact view, the command line's
// render and animate and the page all run it; the desktop program adds the
// window, the repaints and the boxes.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/draw_picture.h"
#include "app/engine_context.h"
#include "app/panel_fields.h"
#include "app/pass_form.h"
#include "base/picture_options.h"
#include "base/render_settings.h"
#include "trace/draw_exact_picture.h"
#include "view/drawn_counts.h"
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
  // What the drawing drew and left out, counted by the pass as it drew
  // (complete when the picture was drawn to the end; zero with Exact).
  DrawnCounts Counts;
  // With a colour function: the places it had no value (vertices of the
  // lattice, or hits of the exact view) and the colour formula's first
  // message there ("" when only the gradient vanished).
  long long NoColorValue = 0;
  std::string_view ColorFailure;
};

// The settings a context's triangle store was extracted from: the formula,
// the box, the grid points and the five parameters, as read (not as typed,
// so "0" and "0.0" are the same surface). Invalid until a surface is built.
struct KeptSurface {
  bool Valid = false;
  std::string Formula;
  std::array<double, 6> Box{};
  int NodalPoints = 0;
  std::array<double, 5> Parameters{};
};

struct FrameResult {
  StartResult Run;         // as RunStartPipeline reports it
  bool Rebuilt = false;    // the surface was sampled and extracted again
  bool Abandoned = false;  // keepGoing said stop; the picture is incomplete
};

// How one run goes: the passes, the hook the drawing calls, and for the
// frames of the mouse, the sliders and the animation the surface kept
// between them.
struct RunPlan {
  PassForm Form = PassForm::Fast;
  ProgressHook Progress;
  // Null for Start: the surface is always built. A frame's: the store is
  // redrawn when the surface reads the same, and the hook is asked (0, 0)
  // before and after a build.
  KeptSurface* Kept = nullptr;
  std::size_t MemoryLimit = DefaultPictureMemoryLimit();  // PreparePicture's
  int ExactStep = 1;  // the exact view's pixel step (DrawExactView)
};

// The surface stages of a run, from settings already read: refuse settings
// the grid cannot hold, set the grid step, compile, sample and extract into
// context.Store. Returns the first message ("" when the surface is in the
// store) and adds each stage's time to times. The exact view shares the
// first three (RunStages).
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

// The one list of a run's stages, each timed once into the result's Times:
//   1. read the settings (ReadSettings);
//   2. prepare the view (PrepareView);
//   3. with options.Exact the exact picture (BuildSurface's grid check,
//      step and compilation, then DrawExactView; the store and plan.Kept
//      stay as they were, for the runs after Exact is unticked); otherwise,
//      when plan.Kept holds the surface the settings read, only the grid
//      step set again; otherwise the surface built (BuildSurface; plan.Kept
//      records it, or becomes invalid when that fails);
//   4. the stored triangles drawn (DrawPicture with plan.Form, counting).
// The first stage that fails ends the run with its message. Abandoned: the
// hook said stop (Run.Stopped too, except at a frame's (0, 0) questions).
FrameResult RunStages(const PanelFields& panel, const PictureOptions& options,
                      EngineContext& context, const RunPlan& plan);

// Runs every stage in order (RunStages without a kept surface): read the
// settings, size and clear the picture, set the pixel mapping, the view
// frame, the light and the grid step, compile, sample, extract and draw
// (DrawPicture). The first stage that fails ends the run with its message;
// what was written before stays, as the desktop program shows it. progress
// is called as the drawing `form` chooses calls it: Fast and Reference
// after every hundredth triangle and once at the end, Banded between chunks
// of work. Counts tell what the drawing left out.
//
// Callers without picture options pass PictureOptions(). In images already
// 500 x 500 (PrepareViewWindow's) that allocates nothing, clears the whole
// picture before the surface is built, maps the window onto all of it and
// draws with DrawShadedSurface through the caller's hook: the picture and
// progress calls of these stages with no option at all (held by
// tests/app/picture_options_test.cpp, failed runs included).
//
// With options.Exact the stages after the view are the grid check and the
// compilation with their messages, then DrawExactView's rays (the hook
// asked between tiles); the triangle store is left as it was.
StartResult RunStartPipeline(const PanelFields& panel, const PictureOptions& options,
                             EngineContext& context, ProgressHook progress = ProgressHook(),
                             PassForm form = PassForm::Fast);

}  // namespace isoshade
