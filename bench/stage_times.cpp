// Times the Start command stage by stage in one process, as the desktop
// program runs it: one context, warmed by a first run, then repeated runs
// of the default panel at the given grid sizes. Prints one JSON object per
// size with the median milliseconds of each stage, the triangles and the
// heap allocations per run. Used by bench/compare.py.
//
//   bench_stage_times [--runs N] [--reference] [--depth] [--two-sided]
//                     [--ambient P] [--size W|WxH] [--smooth N] POINTS...
//
// With any of the picture options the runs go through the Start command
// with those options (app/picture_fields.h reads them as the panel does).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/engine_context.h"
#include "app/panel_fields.h"
#include "app/picture_fields.h"
#include "app/start_pipeline.h"
#include "counting_allocator.h"

namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace isoshade;
  int runs = 21;
  PassForm form = PassForm::Fast;
  std::vector<std::string> sizes;
  PictureFields pictureFields;
  bool withOptions = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--depth") == 0) {
      pictureFields.Depth = withOptions = true;
    } else if (std::strcmp(argv[i], "--two-sided") == 0) {
      pictureFields.TwoSided = withOptions = true;
    } else if (std::strcmp(argv[i], "--ambient") == 0 && i + 1 < argc) {
      pictureFields.Ambient = argv[++i];
      withOptions = true;
    } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) {
      pictureFields.Size = argv[++i];
      withOptions = true;
    } else if (std::strcmp(argv[i], "--smooth") == 0 && i + 1 < argc) {
      pictureFields.Smooth = argv[++i];
      withOptions = true;
    } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--reference") == 0) {
      form = PassForm::Reference;
    } else {
      sizes.emplace_back(argv[i]);
    }
  }
  if (sizes.empty()) sizes = {"25", "51", "101"};
  PictureOptions options;
  const ReadPictureResult read = ReadPictureOptions(pictureFields, options);
  if (!read.Message.empty()) {
    std::fprintf(stderr, "%s\n", std::string(read.Message).c_str());
    return 2;
  }
  auto start = [&](const PanelFields& fields, EngineContext& context) {
    return RunStartPipeline(fields, withOptions ? options : PictureOptions(), context,
                            ProgressHook(), form);
  };

  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  for (const std::string& points : sizes) {
    PanelFields fields = DefaultPanelFields();
    fields.EditNodalPoints = points;
    StartResult result = start(fields, *context);  // warm-up
    std::vector<double> read, compile, sample, extract, draw, total;
    for (auto* times : {&read, &compile, &sample, &extract, &draw, &total}) times->reserve(runs);
    const long long before = AllocationCount();
    for (int run = 0; run < runs; ++run) {
      result = start(fields, *context);
      read.push_back(result.Times.Read);
      compile.push_back(result.Times.Compile);
      sample.push_back(result.Times.Sample);
      extract.push_back(result.Times.Extract);
      draw.push_back(result.Times.Draw);
      total.push_back(result.Times.Total);
    }
    const double perRun = static_cast<double>(AllocationCount() - before) / runs;
    std::printf(
        "{\"points\": %s, \"triangles\": %d, \"message\": \"%s\", \"runs\": %d, "
        "\"read\": %.4f, \"compile\": %.4f, \"sample\": %.4f, \"extract\": %.4f, "
        "\"draw\": %.4f, \"total\": %.4f, \"allocations_per_run\": %.2f}\n",
        points.c_str(), result.TriangleCount, std::string(result.Message).c_str(), runs,
        Median(read), Median(compile), Median(sample), Median(extract), Median(draw), Median(total),
        perRun);
  }
  return 0;
}
