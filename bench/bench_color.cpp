// Colouring by a function against the plain picture, side by side on the
// same scenes and in the same run (absolute times drift on a shared
// machine; compare the ratios): the exact picture plain, coloured by the
// Gaussian curvature, and by height with 9 level lines and the legend; the
// lattice's Start plain and coloured by the curvature with level lines.
#include <benchmark/benchmark.h>

#include <memory>

#include "exact_scenes.h"

namespace isoshade {
namespace {

enum class Look { Plain, Curvature, HeightLines };

PictureOptions WithLook(PictureOptions options, Look look) {
  if (look == Look::Curvature) {
    options.Color.By = ColorBy::GaussCurvature;
  } else if (look == Look::HeightLines) {
    options.Color.By = ColorBy::Height;
    options.Color.Contours = 9;
    options.Color.Legend = true;
  }
  return options;
}

void BM_Exact(benchmark::State& state, const char* name, Look look) {
  Scene scene;
  if (!bench::LoadGalleryScene(name, scene)) {
    state.SkipWithError("no scene");
    return;
  }
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  context->View.Surface = scene.Color;
  PictureOptions options = WithLook(bench::SceneOptions(scene), look);
  options.Exact = true;
  for (auto _ : state) {
    const StartResult result =
        RunStartPipeline(scene.Fields, options, *context, ProgressHook(), PassForm::Banded);
    benchmark::DoNotOptimize(result.Traced.Hits);
  }
}

void BM_Lattice(benchmark::State& state, const char* name, Look look) {
  Scene scene;
  if (!bench::LoadGalleryScene(name, scene)) {
    state.SkipWithError("no scene");
    return;
  }
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  context->View.Surface = scene.Color;
  PictureOptions options = WithLook(bench::LatticeOptions(scene), look);
  if (look != Look::Plain) options.Color.Contours = 9;
  for (auto _ : state) {
    const StartResult result =
        RunStartPipeline(scene.Fields, options, *context, ProgressHook(), PassForm::Banded);
    benchmark::DoNotOptimize(result.TriangleCount);
  }
}

void Register() {
  for (const char* name : {"torus", "barth_sextic", "gyroid", "dupin_cyclide"}) {
    const std::string n(name);
    benchmark::RegisterBenchmark(("Exact/" + n + "/plain").c_str(), BM_Exact, name, Look::Plain)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Exact/" + n + "/curvature").c_str(), BM_Exact, name,
                                 Look::Curvature)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Exact/" + n + "/height_lines").c_str(), BM_Exact, name,
                                 Look::HeightLines)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Lattice/" + n + "/plain").c_str(), BM_Lattice, name, Look::Plain)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Lattice/" + n + "/curvature_lines").c_str(), BM_Lattice, name,
                                 Look::Curvature)
        ->Unit(benchmark::kMillisecond);
  }
}

const bool kRegistered = (Register(), true);

}  // namespace
}  // namespace isoshade
