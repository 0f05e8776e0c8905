// The cost of `isoshade-cli animate` against its parts, in one process:
// a turn of the default surface and a sweep of K through it drawn headless
// (the frame pipeline that render uses), the WebP encoder alone on the same
// frames held in memory, and the whole animate command. Prints one line per measurement,
// "<name> <points> <frames> <median ms>", and the ratio the target is on.
//
//   bench_animation_timing [--rounds N] [POINTS] [FRAMES]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/engine_context.h"
#include "app/frame_pipeline.h"
#include "app/panel_fields.h"
#include "app/real_text.h"
#include "app/start_pipeline.h"
#include "cli/animate_command.h"
#include "io/animation_file.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace isoshade;
  int rounds = 5;
  std::vector<int> numbers;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      numbers.push_back(std::atoi(argv[i]));
    }
  }
  const int points = numbers.size() > 0 ? numbers[0] : 51;
  const int frames = numbers.size() > 1 ? numbers[1] : 60;
  char folder[] = "/tmp/isoshade-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  const std::string output = std::string(folder) + "/turn.webp";

  PanelFields fields = DefaultPanelFields();
  fields.EditNodalPoints = std::to_string(points);
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  if (!RunStartPipeline(fields, PictureOptions(), *context).Message.empty()) return 1;

  // The sweep: the default surface moved off the origin by K.
  PanelFields sweepFields = fields;
  sweepFields.EditRov = std::string(kDefaultFormula) + "+k";
  const double from = -0.5, to = 0.5;

  std::vector<double> draw, encode, whole, runs, sweepEncode, sweep;
  std::vector<Bitmap24> held(static_cast<std::size_t>(frames));
  KeptSurface kept;
  for (int round = 0; round < rounds; ++round) {
    // Drawing the turn's frames headless, the surface extracted once.
    const double alfa = context->Settings.Alfa;
    const Clock::time_point a = Clock::now();
    for (int i = 0; i < frames; ++i) {
      fields.EditAlfa = ShortestRealText(cli::TurnAlfa(alfa, i, frames));
      RunFramePipeline(fields, PictureOptions(), *context, kept);
      if (round == 0) held[static_cast<std::size_t>(i)] = context->Images.Image;
    }
    fields.EditAlfa = DefaultPanelFields().EditAlfa;
    draw.push_back(Ms(a, Clock::now()));

    // The encoder alone on frames already drawn.
    const FrameSource fromMemory = [&held](int index, const Bitmap24*& frame) -> std::string {
      frame = &held[static_cast<std::size_t>(index)];
      return {};
    };
    const Clock::time_point b = Clock::now();
    if (!WriteAnimation(output, AnimationFormat::WebP, 500, 500, 25, frames, fromMemory).empty()) {
      return 1;
    }
    encode.push_back(Ms(b, Clock::now()));

    // The whole command.
    cli::AnimateOptions options;
    options.Turn = true;
    options.Frames = frames;
    options.Panel.Fields.EditNodalPoints = std::to_string(points);
    options.Output = output;
    std::ostringstream out, err;
    const Clock::time_point c = Clock::now();
    if (cli::RunAnimate(options, out, err) != 0) return 1;
    whole.push_back(Ms(c, Clock::now()));

    // A sweep: whole headless runs, the encoder alone, and animate --param.
    const Clock::time_point d = Clock::now();
    for (int i = 0; i < frames; ++i) {
      sweepFields.EditParamK = ShortestRealText(cli::SweepValue(from, to, i, frames));
      RunFramePipeline(sweepFields, PictureOptions(), *context, kept);
      if (round == 0) held[static_cast<std::size_t>(i)] = context->Images.Image;
    }
    runs.push_back(Ms(d, Clock::now()));
    const Clock::time_point e = Clock::now();
    if (!WriteAnimation(output, AnimationFormat::WebP, 500, 500, 25, frames, fromMemory).empty()) {
      return 1;
    }
    sweepEncode.push_back(Ms(e, Clock::now()));
    cli::AnimateOptions sweepOptions;
    sweepOptions.Param = "K";
    sweepOptions.From = "-0.5";
    sweepOptions.To = "0.5";
    sweepOptions.Frames = frames;
    sweepOptions.Panel.Fields = sweepFields;
    sweepOptions.Output = output;
    const Clock::time_point f = Clock::now();
    if (cli::RunAnimate(sweepOptions, out, err) != 0) return 1;
    sweep.push_back(Ms(f, Clock::now()));
  }
  std::remove(output.c_str());
  rmdir(folder);

  const double d = Median(draw), e = Median(encode), w = Median(whole);
  std::printf("turn-draw %d %d %.2f\n", points, frames, d);
  std::printf("webp-encode %d %d %.2f\n", points, frames, e);
  std::printf("animate-turn %d %d %.2f\n", points, frames, w);
  std::printf("ratio animate / (draw + encode) %.3f (target <= 1.5)\n", w / (d + e));
  const double r = Median(runs), se = Median(sweepEncode), s = Median(sweep);
  std::printf("sweep-runs %d %d %.2f\n", points, frames, r);
  std::printf("webp-encode-sweep %d %d %.2f\n", points, frames, se);
  std::printf("animate-sweep %d %d %.2f\n", points, frames, s);
  std::printf("ratio animate sweep / (runs + encode) %.3f (target <= 1.2)\n", s / (r + se));
  return 0;
}
