#include "cli/animate_command.h"

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>

#include "app/engine_context.h"
#include "app/frame_pipeline.h"
#include "app/real_text.h"
#include "app/start_pipeline.h"
#include "cli/run_message.h"
#include "io/animation_file.h"

namespace isoshade::cli {

namespace {

constexpr int kMaxFrames = 100000;

// "frame k/N, Ts left" on a terminal, once the animation has taken long
// enough for the user to wonder; silent otherwise.
class FrameProgressBar {
 public:
  explicit FrameProgressBar(std::FILE* stream)
      : stream_(stream), enabled_(isatty(fileno(stream))) {}
  ~FrameProgressBar() {
    if (shown_) std::fprintf(stream_, "\r%60s\r", "");
  }
  FrameProgressBar(const FrameProgressBar&) = delete;
  FrameProgressBar& operator=(const FrameProgressBar&) = delete;

  bool operator()(int done, int total) {
    if (!enabled_ || done <= 0) return true;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (elapsed < 0.3) return true;
    shown_ = true;
    const double left = elapsed / done * (total - done);
    constexpr int kWidth = 30;
    const int filled = static_cast<int>(static_cast<long long>(kWidth) * done / total);
    std::fprintf(stream_, "\r[%-*.*s] frame %d/%d, %.0f s left ", kWidth, filled,
                 "##############################", done, total, left);
    std::fflush(stream_);
    return true;
  }

 private:
  std::FILE* stream_;
  bool enabled_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

double TurnAlfa(double alfa, int i, int n) { return alfa + 360.0 * i / n; }

double SweepValue(double from, double to, int i, int n) { return from + (to - from) * i / (n - 1); }

void AddAnimateOptions(CLI::App& command, AnimateOptions& options) {
  AddPanelOptions(command, options.Panel, true);
  AddPictureOptions(command, options.Picture);
  command.add_flag("--turn", options.Turn,
                   "a full turn: frame i of N at Alfa + 360 i / N (the surface is extracted once)");
  command.add_option("--param", options.Param, "the parameter to sweep: K, N, R, S or T");
  command.add_option("--from", options.From, "the parameter's value in the first frame");
  command.add_option("--to", options.To, "the parameter's value in the last frame");
  command.add_option("--frames", options.Frames, "number of frames (1 to 100000; 2 for a sweep)")
      ->required();
  command.add_option("--fps", options.Fps, "frames a second (1 to 100)")->capture_default_str();
  command
      .add_option("-o,--output", options.Output,
                  "FILE.webp (lossless animated WebP), FILE.gif, or FOLDER/ for numbered PNG files")
      ->required();
}

int RunAnimate(AnimateOptions& options, std::ostream& out, std::ostream& err) {
  const char* const kName = "isoshade-cli animate: ";
  AnimationFormat format;
  if (!AnimationFormatFromPath(options.Output, format)) {
    err << kName << "the output '" << options.Output
        << "' must end in .webp or .gif, or be a folder ending in /\n";
    return 2;
  }
  if (options.Turn == !options.Param.empty()) {
    err << kName << "give either --turn or --param with --from and --to\n";
    return 2;
  }
  if (options.Turn && (!options.From.empty() || !options.To.empty())) {
    err << kName << "--from and --to go with --param, not with --turn\n";
    return 2;
  }
  const int minFrames = options.Turn ? 1 : 2;
  if (options.Frames < minFrames || options.Frames > kMaxFrames) {
    err << kName << "--frames takes " << minFrames << " to " << kMaxFrames
        << (options.Turn ? "" : " for a sweep") << ", not " << options.Frames << '\n';
    return 2;
  }
  if (options.Fps < 1 || options.Fps > 100) {
    err << kName << "--fps takes 1 to 100, not " << options.Fps << '\n';
    return 2;
  }
  PanelField swept = PanelField::EditAlfa;
  double from = 0.0;
  double to = 0.0;
  if (!options.Turn) {
    const std::string letters = "KNRST";
    const std::size_t at = options.Param.size() == 1
                               ? letters.find(static_cast<char>(
                                     std::toupper(static_cast<unsigned char>(options.Param[0]))))
                               : std::string::npos;
    if (at == std::string::npos) {
      err << kName << "--param takes K, N, R, S or T, not '" << options.Param << "'\n";
      return 2;
    }
    swept = kParameterFields[at];
    if (!ReadRealText(options.From, from) || !ReadRealText(options.To, to)) {
      err << kName << "--from and --to take numbers, not '" << options.From << "' and '"
          << options.To << "'\n";
      return 2;
    }
    if (from == to) {
      err << kName << "--from and --to are equal: nothing would move\n";
      return 2;
    }
  }

  PictureFields scenePicture;
  const std::string sceneMessage = ApplyScene(options.Panel, nullptr, nullptr, &scenePicture);
  if (!sceneMessage.empty()) {
    err << kName << sceneMessage << '\n';
    return 1;
  }
  if (!options.Panel.SceneFile.empty()) ApplyScenePicture(options.Picture, scenePicture);

  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  ViewState& view = context->View;
  if (!ParseColor(options.Panel.Color, view.SurfaceRed, view.SurfaceGreen, view.SurfaceBlue)) {
    err << kName << "--color takes R,G,B with each from 0 to 255, not '" << options.Panel.Color
        << "'\n";
    return 2;
  }
  PictureOptions picture;
  int status = 0;
  const std::string pictureMessage =
      ReadPictureOptionTexts(options.Picture, kName, picture, &status);
  if (!pictureMessage.empty()) {
    err << pictureMessage << '\n';
    return status;
  }
  PanelFields& fields = options.Panel.Fields;
  FitWindowToPicture(options.Panel, picture, view);

  // The frame pipeline, which keeps the triangles of a turn and draws each
  // frame as render draws it with these options.
  KeptSurface kept;
  FrameScratch scratch;
  const auto runFrame = [&]() -> StartResult {
    return RunFramePipeline(fields, picture, *context, kept, scratch).Run;
  };

  // The fields as given first: a field that cannot be read is reported as
  // render reports it, and a turn starts from the Alfa they hold.
  const StartResult first = runFrame();
  if (!first.Message.empty() && (options.Turn || first.HasField)) {
    err << DescribeRunMessage(first.Message, first.HasField, first.Field, fields) << '\n';
    return 1;
  }
  if (options.Turn) from = context->Settings.Alfa;

  // Frame i is the picture render gives with the swept field's text set to
  // the frame's value; a turn keeps the extracted triangles, a sweep builds
  // the surface for every value.
  const FrameSource source = [&](int index, const Bitmap24*& frame) -> std::string {
    const double value = options.Turn ? TurnAlfa(from, index, options.Frames)
                                      : SweepValue(from, to, index, options.Frames);
    FieldText(fields, swept) = ShortestRealText(value);
    const StartResult result = runFrame();
    if (!result.Message.empty()) {
      return DescribeRunMessage(result.Message, result.HasField, result.Field, fields) +
             " in frame " + std::to_string(index + 1) + " (" + OptionForField(swept) + " " +
             FieldText(fields, swept) + ")";
    }
    frame = &context->Images.Image;
    return {};
  };

  std::string failure;
  {
    FrameProgressBar bar(stderr);
    failure = WriteAnimation(options.Output, format, context->Images.Image.Width(),
                             context->Images.Image.Height(), options.Fps, options.Frames, source,
                             [&bar](int done, int total) { return bar(done, total); });
  }
  if (!failure.empty()) {
    err << kName << failure << '\n';
    return 1;
  }
  out << "frames " << options.Frames << '\n';
  return 0;
}

}  // namespace isoshade::cli
