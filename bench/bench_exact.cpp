// The exact view against the Start command on gallery scenes, 500 x 500 on
// both cores: each scene's Start (at its own grid points) and its exact
// picture timed in the same run, then reported as ratios (absolute times
// drift on a shared machine); the lattice's drag frame (the kept triangles
// drawn again) beside exact coarse frames at pixel steps 2 to 8 and at the
// step the drags take (ExactStepRule). Where an
// exact picture's time goes is measured with perf on Exact/NAME (see
// BENCHMARKS.md): the engine carries no timers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_worker.h"
#include "exact_scenes.h"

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

// A gallery scene after one Start: the context holds its fields (and the
// lattice's triangles), and an exact scratch is ready. Skips the
// benchmark when the scene cannot be read.
struct LoadedScene {
  Scene Fields;
  std::unique_ptr<EngineContext> Context = std::make_unique<EngineContext>();
  std::unique_ptr<ExactScratch> Scratch = std::make_unique<ExactScratch>();

  bool Load(benchmark::State& state, const char* name) {
    if (!bench::LoadGalleryScene(name, Fields)) {
      state.SkipWithError("no scene");
      return false;
    }
    PrepareViewWindow(*Context);
    bench::RunLattice(Fields, *Context);
    return true;
  }
};

void BM_Start(benchmark::State& state, const char* name) {
  LoadedScene scene;
  if (!scene.Load(state, name)) return;
  for (auto _ : state) {
    const StartResult result = bench::RunLattice(scene.Fields, *scene.Context);
    benchmark::DoNotOptimize(result.TriangleCount);
  }
}

// The exact picture at a pixel step (1, or k > 1 for a coarse frame).
void TimeExact(benchmark::State& state, const char* name, int step) {
  LoadedScene scene;
  if (!scene.Load(state, name)) return;
  ExactOutcome outcome;
  for (auto _ : state) {
    outcome = bench::RunExact(scene.Fields, *scene.Context, *scene.Scratch, ExactCores::Two, step);
    benchmark::DoNotOptimize(outcome.Hits);
  }
  state.counters["hits"] = static_cast<double>(outcome.Hits);
}

void BM_Exact(benchmark::State& state, const char* name) { TimeExact(state, name, 1); }

// An exact coarse frame at pixel step range(0).
void BM_Coarse(benchmark::State& state, const char* name) {
  TimeExact(state, name, static_cast<int>(state.range(0)));
}

// The lattice drag frame: the kept triangles drawn again.
void BM_Redraw(benchmark::State& state, const char* name) {
  LoadedScene scene;
  if (!scene.Load(state, name)) return;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench::RedrawLattice(scene.Fields, *scene.Context));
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
        ->DenseRange(2, kMaxExactStep)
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
  // The step the desktop program's drags take (ExactStepRule, from the full
  // picture's time measured here) beside the fixed steps 2 and 3.
  std::printf("\n%-16s %10s %10s %10s %8s %8s %6s %10s %8s\n", "drag frame", "lattice ms",
              "step 2 ms", "step 3 ms", "ratio 2", "ratio 3", "rule k", "step k ms", "ratio k");
  for (const SceneEntry& s : kScenes) {
    const auto redraw = collector.times.find(std::string("Redraw/") + s.Name);
    const auto two = collector.times.find(std::string("Coarse/") + s.Name + "/2");
    const auto three = collector.times.find(std::string("Coarse/") + s.Name + "/3");
    if (redraw == collector.times.end() || two == collector.times.end() ||
        three == collector.times.end()) {
      continue;
    }
    std::printf("%-16s %10.1f %10.1f %10.1f %8.2f %8.2f", s.Name, redraw->second, two->second,
                three->second, two->second / redraw->second, three->second / redraw->second);
    const auto exact = collector.times.find(std::string("Exact/") + s.Name);
    if (exact != collector.times.end()) {
      ExactStepRule rule;
      rule.Timed(1, exact->second);
      const int k = rule.Step(FrameKind::Drag);
      const auto coarse =
          k == 1 ? exact
                 : collector.times.find(std::string("Coarse/") + s.Name + "/" + std::to_string(k));
      if (coarse != collector.times.end()) {
        std::printf(" %6d %10.1f %8.2f", k, coarse->second, coarse->second / redraw->second);
      }
    }
    std::printf("\n");
  }
  benchmark::Shutdown();
  return 0;
}
