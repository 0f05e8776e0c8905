// Sampling and cube pass for the panel's default formula over the default
// box at 25, 51 and 101 points. Reports the triangles made and the heap
// allocations per run (none are expected once the context exists and the
// store has grown to fit).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/engine_context.h"
#include "counting_allocator.h"
#include "formula/compile_postfix.h"
#include "formula/default_formula.h"
#include "surface/extract_triangles.h"
#include "surface/sample_grid.h"
#include "surface/set_grid_step.h"

namespace isoshade {
namespace {

// Times sampling and triangle extraction separately on the same cubic box. Each benchmark first
// builds a Prepared, which runs both stages once outside the timing, then repeats its own stage on
// the buffers kept in that context. Extraction therefore rereads one unchanged grid, while
// sampling refills it on each pass.
constexpr double kBound = 1.1000000000003638;  // the panel's 1.1 after narrowing
RenderSettings DefaultSettings(int points) {
  RenderSettings s;
  s.Formula = kDefaultFormula;
  s.DefX1 = s.DefY1 = s.DefZ1 = -kBound;
  s.DefX2 = s.DefY2 = s.DefZ2 = kBound;
  s.NodalPoints = points;
  return s;
}

struct Prepared {
  std::unique_ptr<EngineContext> Context = std::make_unique<EngineContext>();
  RenderSettings Settings;
  PostfixProgram Program;
  bool Ok = false;

  explicit Prepared(int points) : Settings(DefaultSettings(points)) {
    SetGridStep(Settings, Context->View);
    // An empty message means success; if the compilation fails, && skips the sampling and Ok stays
    // false.
    Ok = CompilePostfix(Settings.Formula, Program).empty() &&
         SampleGrid(Settings, Program, Context->View, Context->Grid).empty();
    // This untimed extraction lets the store grow beforehand, so that growth stays out of the
    // allocation count taken later.
    ExtractTriangles(Context->Grid, Context->Store);
  }
};

void BM_SampleGrid(benchmark::State& state) {
  Prepared run(static_cast<int>(state.range(0)));
  // After SkipWithError the range-based loop below makes no passes.
  if (!run.Ok) state.SkipWithError("sampling failed");
  // Read after the setup, so its allocations drop out of the difference.
  const long long before = AllocationCount();
  for (auto _ : state) {
    const std::string_view message =
        SampleGrid(run.Settings, run.Program, run.Context->View, run.Context->Grid);
    benchmark::DoNotOptimize(message.data());
  }
  state.counters["allocs_per_run"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["points"] =
      static_cast<double>((run.Context->Grid.GridCountX + 2) * (run.Context->Grid.GridCountY + 2) *
                          (run.Context->Grid.GridCountZ + 2));
}

void BM_ExtractTriangles(benchmark::State& state) {
  Prepared run(static_cast<int>(state.range(0)));
  if (!run.Ok) state.SkipWithError("sampling failed");
  const long long before = AllocationCount();
  // The grid is only sampled during setup, so each pass extracts the same surface.
  for (auto _ : state) {
    ExtractTriangles(run.Context->Grid, run.Context->Store);
    benchmark::DoNotOptimize(run.Context->Store.TriangleCount);
  }
  state.counters["allocs_per_run"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  // The count left by the last extraction, not a sum over the passes.
  state.counters["triangles"] = run.Context->Store.TriangleCount;
}

BENCHMARK(BM_SampleGrid)->Arg(25)->Arg(51)->Arg(101)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractTriangles)->Arg(25)->Arg(51)->Arg(101)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace isoshade
