// Each arithmetic over the one walk of the postfix program, once per
// iteration on the panel's default formula: the point evaluator, the row
// preparation, the operand count, the box intervals, the ray intervals,
// the dual numbers, the degree and the ray's polynomial. A step that grows
// slower in one arithmetic shows here beside the others.
#include <benchmark/benchmark.h>

#include <memory>

#include "compiled_default.h"
#include "formula/compile_postfix.h"
#include "formula/default_formula.h"
#include "formula/evaluate_postfix.h"
#include "formula/evaluate_postfix_row.h"
#include "formula/is_whole_expression.h"
#include "formula/proves_no_failure.h"
#include "trace/exact_gradient.h"
#include "trace/ray_intervals.h"
#include "trace/ray_polynomial.h"

namespace isoshade {
namespace {

const Vector3D kAt{0.3, -0.7, 1.1};
const Vector3D kSpan{0.02, 0.03, -0.01};

void BM_WalkPoint(benchmark::State& bench) {
  const PostfixProgram program = CompiledDefault();
  Vector3D at = kAt;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(at);
    benchmark::DoNotOptimize(EvaluatePostfix(program, FormulaParameters(), at));
  }
}
BENCHMARK(BM_WalkPoint);

void BM_WalkRowPreparation(benchmark::State& bench) {
  const PostfixProgram program = CompiledDefault();
  auto rows = std::make_unique<RowProgram>();
  for (auto _ : bench) benchmark::DoNotOptimize(PrepareRowProgram(program, *rows));
}
BENCHMARK(BM_WalkRowPreparation);

void BM_WalkOperandCount(benchmark::State& bench) {
  const PostfixProgram program = CompiledDefault();
  for (auto _ : bench) benchmark::DoNotOptimize(IsWholeExpression(program));
}
BENCHMARK(BM_WalkOperandCount);

void BM_WalkBoxIntervals(benchmark::State& bench) {
  const PostfixProgram program = CompiledDefault();
  ValueRange value;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(
        BoundsOverBox(program, FormulaParameters(), {0.2, 0.3}, {-0.8, -0.7}, {1.0, 1.1}, value));
  }
}
BENCHMARK(BM_WalkBoxIntervals);

void BM_WalkRayIntervals(benchmark::State& bench) {
  const PostfixProgram program = CompiledDefault();
  auto scratch = std::make_unique<RayIntervalScratch>();
  for (auto _ : bench) {
    benchmark::DoNotOptimize(BoundPiece(program, kAt, kSpan, 0.0, 1.0, *scratch));
  }
}
BENCHMARK(BM_WalkRayIntervals);

void BM_WalkDualNumbers(benchmark::State& bench) {
  const PostfixProgram program = CompiledDefault();
  GradientScratch scratch;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(ExactGradient(program, ViewState(), kAt, scratch));
  }
}
BENCHMARK(BM_WalkDualNumbers);

void BM_WalkDegree(benchmark::State& bench) {
  const PostfixProgram program = CompiledDefault();
  for (auto _ : bench) benchmark::DoNotOptimize(RayPolynomialDegree(program, ViewState()));
}
BENCHMARK(BM_WalkDegree);

void BM_WalkRayPolynomial(benchmark::State& bench) {
  const PostfixProgram program = CompiledDefault();
  auto scratch = std::make_unique<RayPolynomialScratch>();
  const int degree = RayPolynomialDegree(program, ViewState());
  RayCoefficients out;
  for (auto _ : bench) {
    RestrictToRay(program, ViewState(), degree, kAt, kSpan, *scratch, out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_WalkRayPolynomial);

}  // namespace
}  // namespace isoshade
