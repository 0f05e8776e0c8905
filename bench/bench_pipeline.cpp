// The whole Start command without a window, formula text to finished
// picture, for the default surface at 25, 51 and 101 grid points.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/engine_context.h"
#include "app/panel_fields.h"
#include "app/start_pipeline.h"

namespace isoshade {
namespace {

void BM_StartPipeline(benchmark::State& state) {
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  PanelFields fields = DefaultPanelFields();
  fields.EditNodalPoints = std::to_string(state.range(0));
  // One run first, so the grid's and the store's pages are touched and the
  // store has grown to what this grid needs: later runs allocate nothing.
  StartResult result = RunStartPipeline(fields, PictureOptions(), *context);
  StageTimes sum;
  for (auto _ : state) {
    result = RunStartPipeline(fields, PictureOptions(), *context);
    benchmark::DoNotOptimize(result.TriangleCount);
    sum.Read += result.Times.Read;
    sum.Compile += result.Times.Compile;
    sum.Sample += result.Times.Sample;
    sum.Extract += result.Times.Extract;
    sum.Draw += result.Times.Draw;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["triangles"] = result.TriangleCount;
  state.counters["sample_ms"] = sum.Sample / runs;
  state.counters["extract_ms"] = sum.Extract / runs;
  state.counters["draw_ms"] = sum.Draw / runs;
  state.counters["other_ms"] = (sum.Read + sum.Compile) / runs;
}
BENCHMARK(BM_StartPipeline)->Arg(25)->Arg(51)->Arg(101)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace isoshade
