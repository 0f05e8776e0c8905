// The exact view against the Start command on gallery scenes, 500 x 500 on
// both cores: each scene's Start (at its own grid points) and its exact
// picture timed in the same run, then reported as ratios (absolute times
// drift on a shared machine); the lattice's drag frame (the kept triangles
// drawn again) beside exact coarse frames at pixel steps 2 and 3. Then where an exact picture's
// time goes: the rays and their clipping, the restriction to the ray (polynomials), the root
// isolation and the shading, each on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exact_scenes.h"
#include "trace/first_hit.h"

namespace isoshade {
namespace {

struct SceneEntry {
  const char* Name;
  bool Polynomial;
};

const SceneEntry kScenes[] = {
    {"default", true},       {"barth_sextic", true},   {"kummer_quartic", true},
    {"steiner_roman", true}, {"cross_cap", true},      {"torus", true},
    {"cayley_cubic", true},  {"chmutov_sextic", true}, {"clebsch_cubic", true},
    {"gyroid", false},       {"schwarz_p", false},     {"blobs", false},
    {"neovius", false},      {"catenoid", false},
};

void BM_Start(benchmark::State& state, const char* name) {
  Scene scene;
  if (!bench::LoadGalleryScene(name, scene)) {
    state.SkipWithError("no scene");
    return;
  }
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  bench::RunLattice(scene, *context);
  for (auto _ : state) {
    const StartResult result = bench::RunLattice(scene, *context);
    benchmark::DoNotOptimize(result.TriangleCount);
  }
}

void BM_Exact(benchmark::State& state, const char* name) {
  Scene scene;
  if (!bench::LoadGalleryScene(name, scene)) {
    state.SkipWithError("no scene");
    return;
  }
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  auto scratch = std::make_unique<ExactScratch>();
  bench::RunLattice(scene, *context);  // reads the fields into the context
  ExactOutcome outcome = bench::RunExact(scene, *context, *scratch);
  for (auto _ : state) {
    outcome = bench::RunExact(scene, *context, *scratch);
    benchmark::DoNotOptimize(outcome.Hits);
  }
  state.counters["hits"] = static_cast<double>(outcome.Hits);
}

// The lattice drag frame: the kept triangles drawn again.
void BM_Redraw(benchmark::State& state, const char* name) {
  Scene scene;
  if (!bench::LoadGalleryScene(name, scene)) {
    state.SkipWithError("no scene");
    return;
  }
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  bench::RunLattice(scene, *context);
  for (auto _ : state) benchmark::DoNotOptimize(bench::RedrawLattice(scene, *context));
}

// An exact coarse frame at pixel step range(0).
void BM_Coarse(benchmark::State& state, const char* name) {
  Scene scene;
  if (!bench::LoadGalleryScene(name, scene)) {
    state.SkipWithError("no scene");
    return;
  }
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  auto scratch = std::make_unique<ExactScratch>();
  bench::RunLattice(scene, *context);
  const int step = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const ExactOutcome outcome = bench::RunExact(scene, *context, *scratch, ExactCores::Two, step);
    benchmark::DoNotOptimize(outcome.Hits);
  }
}

// One core, pixel by pixel, cumulative stages: 0 rays and clipping, 1 and
// the restriction (polynomials only), 2 and the first hit, 3 and the
// shading.
void BM_ExactStages(benchmark::State& state, const char* name) {
  Scene scene;
  if (!bench::LoadGalleryScene(name, scene)) {
    state.SkipWithError("no scene");
    return;
  }
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  bench::RunLattice(scene, *context);
  const PictureOptions options = bench::SceneOptions(scene);
  PrepareView(*context, options);
  PostfixProgram program;
  CompilePostfix(context->Settings.Formula, program, context->Formula);
  const ExactSetup setup = SetUpExact(program, context->Settings, context->View);
  const OptionStages stages(context->Settings, context->View, options, 500, 500);
  auto scratch = std::make_unique<RayScratch>();
  const int stage = static_cast<int>(state.range(0));
  for (auto _ : state) {
    double sum = 0.0;
    for (int y = 0; y < 500; ++y) {
      for (int x = 0; x < 500; ++x) {
        const std::optional<Ray> ray = PixelRay(context->View, PixelPoint{x, y});
        if (!ray) continue;
        const RaySegment segment = ClipToBox(setup, *ray);
        sum += segment.Near;
        if (stage == 0 || !segment.Inside) continue;
        if (stage == 1) {
          if (setup.Degree < 0) continue;
          const double length = segment.Far - segment.Near;
          RestrictToRay(program, setup.View, setup.Degree, PointAt(*ray, segment.Near),
                        Vector3D{length * ray->Direction.X, length * ray->Direction.Y,
                                 length * ray->Direction.Z},
                        scratch->Polynomial, scratch->Coefficients);
          sum += scratch->Coefficients[0];
          continue;
        }
        const ExactHit hit = FirstHit(setup, *ray, *scratch);
        if (!hit.Hit) continue;
        sum += hit.Depth;
        if (stage == 3) sum += ExactColor(stages, setup, *ray, hit.Depth, scratch->Gradient).Red;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}

// Collects the mean real time of every run by name.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;  // milliseconds
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace
}  // namespace isoshade

int main(int argc, char** argv) {
  using namespace isoshade;
  for (const SceneEntry& s : kScenes) {
    benchmark::RegisterBenchmark((std::string("Start/") + s.Name).c_str(), BM_Start, s.Name)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Exact/") + s.Name).c_str(), BM_Exact, s.Name)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Redraw/") + s.Name).c_str(), BM_Redraw, s.Name)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Coarse/") + s.Name).c_str(), BM_Coarse, s.Name)
        ->Arg(2)
        ->Arg(3)
        ->Unit(benchmark::kMillisecond);
  }
  for (const char* name : {"default", "barth_sextic", "gyroid"}) {
    benchmark::RegisterBenchmark((std::string("ExactStages/") + name).c_str(), BM_ExactStages, name)
        ->DenseRange(0, 3)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  std::printf("\n%-16s %10s %10s %8s\n", "scene", "Start ms", "Exact ms", "ratio");
  std::vector<double> polynomial, other;
  for (const SceneEntry& s : kScenes) {
    const auto start = collector.times.find(std::string("Start/") + s.Name);
    const auto exact = collector.times.find(std::string("Exact/") + s.Name);
    if (start == collector.times.end() || exact == collector.times.end()) continue;
    const double ratio = exact->second / start->second;
    std::printf("%-16s %10.1f %10.1f %8.2f %s\n", s.Name, start->second, exact->second, ratio,
                s.Polynomial ? "polynomial" : "intervals");
    if (std::string(s.Name) != "default" && std::string(s.Name) != "barth_sextic") {
      (s.Polynomial ? polynomial : other).push_back(ratio);
    }
  }
  std::printf("median ratio: polynomial scenes %.2f, non-polynomial scenes %.2f\n",
              Median(polynomial), Median(other));
  std::printf("\n%-16s %10s %10s %10s %8s %8s\n", "drag frame", "lattice ms", "step 2 ms",
              "step 3 ms", "ratio 2", "ratio 3");
  for (const SceneEntry& s : kScenes) {
    const auto redraw = collector.times.find(std::string("Redraw/") + s.Name);
    const auto two = collector.times.find(std::string("Coarse/") + s.Name + "/2");
    const auto three = collector.times.find(std::string("Coarse/") + s.Name + "/3");
    if (redraw == collector.times.end() || two == collector.times.end() ||
        three == collector.times.end()) {
      continue;
    }
    std::printf("%-16s %10.1f %10.1f %10.1f %8.2f %8.2f\n", s.Name, redraw->second, two->second,
                three->second, two->second / redraw->second, three->second / redraw->second);
  }
  benchmark::Shutdown();
  return 0;
}
