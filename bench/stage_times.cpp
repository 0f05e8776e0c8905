// Times the Start command stage by stage in one process, as the desktop
// program runs it: one context, warmed by a first run, then repeated runs
// of the default panel at the given grid sizes. Prints one JSON object per
// size with the median milliseconds of each stage, the triangles and the
// heap allocations per run. Used by bench/compare.py.
//
//   bench_stage_times [--runs N] [--reference] POINTS...
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/engine_context.h"
#include "app/panel_fields.h"
#include "app/start_pipeline.h"

namespace {

std::atomic<long long> allocations{0};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

// Counting replacement of the global allocator. GCC pairs the inlined
// malloc and free of these replacements with new and delete and warns.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
  using namespace isoshade;
  int runs = 21;
  PassForm form = PassForm::Fast;
  std::vector<std::string> sizes;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--reference") == 0) {
      form = PassForm::Reference;
    } else {
      sizes.emplace_back(argv[i]);
    }
  }
  if (sizes.empty()) sizes = {"25", "51", "101"};

  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  for (const std::string& points : sizes) {
    PanelFields fields = DefaultPanelFields();
    fields.EditNodalPoints = points;
    StartResult result = RunStartPipeline(fields, *context, ProgressHook(), form);  // warm-up
    std::vector<double> read, compile, sample, extract, draw, total;
    for (auto* times : {&read, &compile, &sample, &extract, &draw, &total}) times->reserve(runs);
    const long long before = allocations.load();
    for (int run = 0; run < runs; ++run) {
      result = RunStartPipeline(fields, *context, ProgressHook(), form);
      read.push_back(result.Times.Read);
      compile.push_back(result.Times.Compile);
      sample.push_back(result.Times.Sample);
      extract.push_back(result.Times.Extract);
      draw.push_back(result.Times.Draw);
      total.push_back(result.Times.Total);
    }
    const double perRun = static_cast<double>(allocations.load() - before) / runs;
    std::printf(
        "{\"points\": %s, \"triangles\": %d, \"message\": \"%s\", \"runs\": %d, "
        "\"read\": %.4f, \"compile\": %.4f, \"sample\": %.4f, \"extract\": %.4f, "
        "\"draw\": %.4f, \"total\": %.4f, \"allocations_per_run\": %.2f}\n",
        points.c_str(), result.TriangleCount, std::string(result.Message).c_str(), runs,
        Median(read), Median(compile), Median(sample), Median(extract), Median(draw),
        Median(total), perRun);
  }
  return 0;
}
