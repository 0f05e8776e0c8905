// Exact pictures that once took minutes, 500 x 500 through the Start
// command (both cores; run under `taskset -c 0,1` for the figures in
// BENCHMARKS.md): an eye a hair from the picture plane, F beyond 1e150
// everywhere, a formula without an enclosure seen close up. Each reports
// its undecided rays beside its time; none may take more than 10 s.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/engine_context.h"
#include "app/panel_fields.h"
#include "app/start_pipeline.h"

namespace isoshade {
namespace {

struct SlowCase {
  const char* Name;
  const char* Formula;
  const char* Beta;
  const char* Dist;
  const char* Window;  // the 2-D window [-Window, Window]^2
  const char* ParamS;
};

const SlowCase kCases[] = {
    {"sphere_from_centre", "x^2+y^2+z^2-1", "25", "1e-300", "1.5", "0"},
    {"shifted_sphere_inside", "(x-0.3)^2+y^2+z^2-1", "25", "1e-300", "1.5", "0"},
    {"planes_from_centre", "x^4-1", "-1e-30", "1e-30", "1.5", "0"},
    {"above_the_limit", "s+sin(y)", "25", "15", "1.5", "1e153"},
    {"factorial_close_up", "fa(x)-y", "25", "15", "0.0001", "0"},
};

void BM_SlowExact(benchmark::State& state, const SlowCase& c) {
  PanelFields fields = DefaultPanelFields();
  fields.EditRov = c.Formula;
  fields.EditBeta = c.Beta;
  fields.EditD = c.Dist;
  fields.EditX1 = std::string("-") + c.Window;
  fields.EditX2 = c.Window;
  fields.EditY1 = std::string("-") + c.Window;
  fields.EditY2 = c.Window;
  fields.EditParamS = c.ParamS;
  PictureOptions options;
  options.Exact = true;
  options.Width = options.Height = 500;
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  StartResult result;
  for (auto _ : state) {
    result = RunStartPipeline(fields, options, *context, {}, PassForm::Banded);
    if (!result.Message.empty()) {
      state.SkipWithError("refused");
      return;
    }
  }
  state.counters["hits"] = static_cast<double>(result.Traced.Hits);
  state.counters["undecided"] = static_cast<double>(result.Traced.UndecidedRays);
}

void Register() {
  for (const SlowCase& c : kCases) {
    benchmark::RegisterBenchmark((std::string("SlowExact/") + c.Name).c_str(), BM_SlowExact, c)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
}

const int kRegistered = (Register(), 0);

}  // namespace
}  // namespace isoshade
