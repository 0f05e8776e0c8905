// What the look costs, side by side with the pictures without it: the
// drawing of a kept surface (default formula, 61 grid points, 500 x 500)
// with a highlight and a second light against the same options pass
// without them (Ambient alone) and the plain pass; the exact picture of
// the sphere with and without them; and the axes and box alone
// (DrawOverlay over a drawn picture) and the nearness pass the lattice
// without Depth adds for them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/draw_picture.h"
#include "app/engine_context.h"
#include "app/panel_fields.h"
#include "app/start_pipeline.h"
#include "view/draw_overlay.h"
#include "view/surface_nearness.h"

namespace isoshade {
namespace {

enum Look { kPlain, kAmbient, kHighlight, kHighlightAndLight2, kAxesAndBox };

PictureOptions OptionsOf(int look, bool depth, bool exact) {
  PictureOptions options;
  options.Depth = depth;
  options.Exact = exact;
  if (look == kAmbient) options.Ambient = 0.2;
  if (look == kHighlight || look == kHighlightAndLight2) {
    options.Ambient = 0.2;
    options.Specular = 40.0;
  }
  if (look == kHighlightAndLight2) {
    options.SecondLight = true;
    options.AlfaLight2 = 210.0;
    options.BetaLight2 = -20.0;
  }
  if (look == kAxesAndBox) options.Axes = options.Box = true;
  return options;
}

// The drawing of the kept surface alone, as a frame redraws it.
void BM_DrawLattice(benchmark::State& state) {
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  PanelFields fields = DefaultPanelFields();
  fields.EditNodalPoints = "61";
  const PictureOptions options = OptionsOf(static_cast<int>(state.range(0)), state.range(1), false);
  RunStartPipeline(fields, options, *context);
  for (auto _ : state) {
    PreparePicture(*context, options);
    SetUpPictureMapping(*context, options);
    benchmark::DoNotOptimize(DrawPicture(*context, options, ProgressHook(), PassForm::Banded));
  }
  state.counters["triangles"] = context->Store.TriangleCount;
}
BENCHMARK(BM_DrawLattice)
    ->ArgNames({"look", "depth"})
    ->ArgsProduct({{kPlain, kAmbient, kHighlight, kHighlightAndLight2, kAxesAndBox}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_ExactSphere(benchmark::State& state) {
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  PanelFields fields = DefaultPanelFields();
  fields.EditRov = "x^2+y^2+z^2-1";
  const PictureOptions options = OptionsOf(static_cast<int>(state.range(0)), false, true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunStartPipeline(fields, options, *context).Message);
  }
}
BENCHMARK(BM_ExactSphere)
    ->ArgName("look")
    ->DenseRange(kPlain, kAxesAndBox)
    ->Unit(benchmark::kMillisecond);

// The lines alone, over a picture drawn with Depth (its buffer filled).
void BM_Overlay(benchmark::State& state) {
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  PanelFields fields = DefaultPanelFields();
  fields.EditNodalPoints = "61";
  const PictureOptions options = OptionsOf(kAxesAndBox, true, false);
  RunStartPipeline(fields, options, *context);
  for (auto _ : state) {
    DrawOverlay(context->Settings, context->View, options, context->Images.Image, context->Depth);
  }
}
BENCHMARK(BM_Overlay)->Unit(benchmark::kMicrosecond);

// The nearness the lattice without Depth finds for the lines.
void BM_SurfaceNearness(benchmark::State& state) {
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  PanelFields fields = DefaultPanelFields();
  fields.EditNodalPoints = std::to_string(state.range(0));
  const PictureOptions options = OptionsOf(kAxesAndBox, false, false);
  RunStartPipeline(fields, options, *context);
  for (auto _ : state) {
    ClearDepthBuffer(context->Depth);
    FillSurfaceNearness(context->Store, context->Settings, context->View, options, context->Depth);
  }
  state.counters["triangles"] = context->Store.TriangleCount;
}
BENCHMARK(BM_SurfaceNearness)->Arg(25)->Arg(61)->Arg(101)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace isoshade
