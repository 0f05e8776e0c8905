// The clip region's cost, each pair timed side by side in one run (absolute
// times drift on a shared machine): a gallery scene's exact picture
// unclipped, clipped by a sphere about the box's centre, by the same
// sphere written as G (degree 2) and by a rounded cube G of degree 4; and
// its lattice Start unclipped, clipped by the sphere and cut by a plane
// with caps. 500 x 500, both cores, as render draws them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/read_settings.h"
#include "app/real_text.h"
#include "app/start_pipeline.h"
#include "exact_scenes.h"

namespace isoshade {
namespace {

enum class Clip { None, Sphere, GSphere, GQuartic, PlaneCaps };

// The clip's texts for the scene's box: centre C, radius 0.4 of its
// smallest side.
ClipFields ClipFor(const Scene& scene, Clip clip) {
  RenderSettings settings;
  ViewState view;
  ReadSettings(scene.Fields, settings, view);
  const double cx = 0.5 * (settings.DefX1 + settings.DefX2);
  const double cy = 0.5 * (settings.DefY1 + settings.DefY2);
  const double cz = 0.5 * (settings.DefZ1 + settings.DefZ2);
  const double r = 0.4 * std::min({settings.DefX2 - settings.DefX1, settings.DefY2 - settings.DefY1,
                                   settings.DefZ2 - settings.DefZ1});
  const std::string x = "(x-(" + ShortestRealText(cx) + "))";
  const std::string y = "(y-(" + ShortestRealText(cy) + "))";
  const std::string z = "(z-(" + ShortestRealText(cz) + "))";
  ClipFields fields;
  switch (clip) {
    case Clip::None:
      break;
    case Clip::Sphere:
      fields.Sphere = ShortestRealText(cx) + "," + ShortestRealText(cy) + "," +
                      ShortestRealText(cz) + "," + ShortestRealText(r);
      break;
    case Clip::GSphere:
      fields.Formula = x + "^2+" + y + "^2+" + z + "^2-" + ShortestRealText(r * r);
      break;
    case Clip::GQuartic:
      fields.Formula = x + "^4+" + y + "^4+" + z + "^4-" + ShortestRealText(0.6 * r * r * r * r);
      break;
    case Clip::PlaneCaps:  // y <= the centre's, with caps
      fields.Planes = "0,1,0," + ShortestRealText(cy);
      fields.Caps = true;
      break;
  }
  return fields;
}

void BM_Clip(benchmark::State& state, const char* name, bool exact, Clip clip) {
  Scene scene;
  if (!bench::LoadGalleryScene(name, scene)) {
    state.SkipWithError("no scene");
    return;
  }
  scene.Picture.Exact = exact;
  scene.Picture.Clip = ClipFor(scene, clip);
  PictureOptions options;
  if (!ReadPictureOptions(scene.Picture, options).Message.empty()) {
    state.SkipWithError("bad clip");
    return;
  }
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  context->View.Surface = scene.Color;
  StartResult result;
  for (auto _ : state) {
    result = RunStartPipeline(scene.Fields, options, *context, ProgressHook(), PassForm::Banded);
    benchmark::DoNotOptimize(result.Traced.Hits);
  }
  if (!result.Message.empty()) state.SkipWithError(std::string(result.Message).c_str());
  state.counters["hits"] = static_cast<double>(result.Traced.Hits);
}

const char* const kScenes[] = {"barth_sextic", "kummer_quartic", "dupin_cyclide", "gyroid"};

// The pairs of each scene, in the order they run.
const struct {
  const char* Name;
  bool Exact;
  Clip Kind;
} kRuns[] = {
    {"Exact/%s/none", true, Clip::None},
    {"Exact/%s/sphere", true, Clip::Sphere},
    {"Exact/%s/g_sphere", true, Clip::GSphere},
    {"Exact/%s/g_quartic", true, Clip::GQuartic},
    {"Lattice/%s/none", false, Clip::None},
    {"Lattice/%s/sphere", false, Clip::Sphere},
    {"Lattice/%s/plane_caps", false, Clip::PlaneCaps},
};

int Register() {
  for (const char* name : kScenes) {
    for (const auto& run : kRuns) {
      std::string label(run.Name);
      label.replace(label.find("%s"), 2, name);
      benchmark::RegisterBenchmark(label.c_str(), BM_Clip, name, run.Exact, run.Kind)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return 0;
}

const int kRegistered = Register();

}  // namespace
}  // namespace isoshade
