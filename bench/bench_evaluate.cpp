// Speed of the formula evaluator on the default formula: one evaluation, and
// a whole 101 x 101 x 101 lattice over -1.1..1.1 as one picture samples it.
#include <benchmark/benchmark.h>

#include "base/vector3d.h"
#include "compiled_default.h"
#include "formula/compile_postfix.h"
#include "formula/default_formula.h"
#include "formula/evaluate_postfix.h"

namespace isoshade {
namespace {

void BM_EvaluateOnePoint(benchmark::State& bench) {
  const PostfixProgram program = CompiledDefault();
  const FormulaParameters parameters;
  Vector3D point{0.3, -0.7, 1.1};
  for (auto _ : bench) {
    // Passing the non-const point through here makes the compiler assume it may have changed, so
    // the evaluation cannot be moved out of the loop or folded to a constant.
    benchmark::DoNotOptimize(point);
    benchmark::DoNotOptimize(EvaluatePostfix(program, parameters, point));
  }
}
BENCHMARK(BM_EvaluateOnePoint);

void BM_EvaluateLattice101(benchmark::State& bench) {
  const PostfixProgram program = CompiledDefault();
  constexpr int kPoints = 101;
  constexpr double kLow = -1.1;
  // 101 points leave 100 gaps, so the step is 0.022 and indices 0 and 100 land on -1.1 and 1.1, up
  // to rounding.
  constexpr double kStep = 2.2 / (kPoints - 1);
  const FormulaParameters parameters;
  Vector3D point;
  for (auto _ : bench) {
    double sum = 0.0;
    for (int k = 0; k < kPoints; ++k) {
      point.Z = kLow + kStep * k;
      for (int i = 0; i < kPoints; ++i) {
        point.X = kLow + kStep * i;
        for (int j = 0; j < kPoints; ++j) {
          point.Y = kLow + kStep * j;
          sum += EvaluatePostfix(program, parameters, point).Value;
        }
      }
    }
    // Using the sum keeps the evaluations from being discarded as dead code.
    benchmark::DoNotOptimize(sum);
  }
  // Counts 101^3 = 1,030,301 evaluations per iteration, so the reported rate is per point.
  bench.SetItemsProcessed(bench.iterations() * kPoints * kPoints * kPoints);
}
BENCHMARK(BM_EvaluateLattice101)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace isoshade
