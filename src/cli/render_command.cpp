#include "cli/render_command.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "app/engine_context.h"
#include "app/frame_pipeline.h"
#include "app/start_pipeline.h"
#include "cli/run_message.h"
#include "io/png_file.h"

namespace isoshade::cli {

namespace {

// Shows "drawing k/N triangles" on a terminal once a run has taken long
// enough for the user to wonder; silent otherwise.
class ProgressBar {
 public:
  explicit ProgressBar(std::FILE* stream) : stream_(stream), enabled_(isatty(fileno(stream))) {}
  ~ProgressBar() {
    if (shown_) std::fprintf(stream_, "\r%40s\r", "");
  }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  bool operator()(int done, int total) {
    if (!enabled_ || total == 0) return true;  // total 0: between the stages
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    if (elapsed < std::chrono::milliseconds(300)) return true;
    shown_ = true;
    std::fprintf(stream_, "\rdrawing %d/%d triangles", done, total);
    std::fflush(stream_);
    return true;
  }

 private:
  std::FILE* stream_;
  bool enabled_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

void PrintTimings(const StageTimes& times, std::ostream& out) {
  const std::pair<const char*, double> rows[] = {
      {"read", times.Read},       {"compile", times.Compile}, {"sample", times.Sample},
      {"extract", times.Extract}, {"draw", times.Draw},       {"total", times.Total},
  };
  for (const auto& [name, ms] : rows) {
    char line[64];
    std::snprintf(line, sizeof line, "time %s %.2f ms", name, ms);
    out << line << '\n';
  }
}

// A name without an extension (a device, a fifo) is taken as it is; one
// with an extension must say it holds a PNG.
bool ExtensionAllowsPng(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension.empty() || extension == ".png";
}

}  // namespace

void AddRenderOptions(CLI::App& command, RenderOptions& options) {
  AddPanelOptions(command, options.Panel, true);
  AddPictureOptions(command, options.Picture);
  command
      .add_option("-o,--output", options.Output,
                  "PNG file to write (its name ends in .png), or - for standard output")
      ->capture_default_str();
  command.add_flag("--timings", options.Timings, "print the time each stage took");
}

int RunRender(RenderOptions& options, std::ostream& out, std::ostream& err) {
  const bool toStandardOutput = options.Output == "-";
  if (!toStandardOutput && !ExtensionAllowsPng(options.Output)) {
    err << "isoshade-cli render: the picture is written as PNG; the file name must end in .png: '"
        << options.Output << "'\n";
    return 2;
  }
  if (toStandardOutput && options.StandardOutputIsTerminal) {
    err << "isoshade-cli render: standard output is a terminal; redirect it to a file or a pipe "
           "for -o -\n";
    return 2;
  }
  PictureFields scenePicture;
  const std::string sceneMessage = ApplyScene(options.Panel, nullptr, nullptr, &scenePicture);
  if (!sceneMessage.empty()) {
    err << "isoshade-cli render: " << sceneMessage << '\n';
    return 1;
  }
  if (!options.Panel.SceneFile.empty()) ApplyScenePicture(options.Picture, scenePicture);
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  ViewState& view = context->View;
  if (!ParseColor(options.Panel.Color, view.SurfaceRed, view.SurfaceGreen, view.SurfaceBlue)) {
    err << "isoshade-cli render: --color takes R,G,B with each from 0 to 255, not '"
        << options.Panel.Color << "'\n";
    return 2;
  }
  PictureOptions picture;
  int status = 0;
  const std::string pictureMessage =
      ReadPictureOptionTexts(options.Picture, "isoshade-cli render: ", picture, &status);
  if (!pictureMessage.empty()) {
    err << pictureMessage << '\n';
    return status;
  }
  PanelFields& fields = options.Panel.Fields;
  FitWindowToPicture(options.Panel, picture, view);

  StartResult result;
  {
    // The Start command with the drawing shared by both cores: nobody
    // watches this picture grow, and it comes out the same byte for byte.
    ProgressBar bar(stderr);
    const PictureOptions defaults;
    if (picture.Width == defaults.Width && picture.Height == defaults.Height &&
        picture.Smooth == 1 && !NeedsOptionsPass(picture)) {
      // Today's picture: the frame pipeline draws it on both cores.
      KeptSurface kept;
      result = RunFramePipeline(fields, picture, *context, kept, bar).Run;
    } else {
      result = RunStartPipeline(fields, picture, *context, bar);
    }
  }
  if (!result.Message.empty()) {
    err << DescribeRunMessage(result.Message, result.HasField, result.Field, fields) << '\n';
    return 1;
  }
  if (toStandardOutput) {
    // The picture is the output; the report goes beside it, to the errors.
    std::vector<std::uint8_t> png;
    const std::string failure = EncodePng(context->Images.Image, png);
    if (failure.empty()) {
      out.write(reinterpret_cast<const char*>(png.data()),
                static_cast<std::streamsize>(png.size()));
      out.flush();
    }
    if (!failure.empty() || !out) {
      err << "isoshade-cli render: cannot write the picture to standard output"
          << (failure.empty() ? "" : ": " + failure) << '\n';
      return 1;
    }
  } else {
    const std::string failure = WritePng(context->Images.Image, options.Output);
    if (!failure.empty()) {
      err << "isoshade-cli render: " << failure << '\n';
      return 1;
    }
  }
  std::ostream& report = toStandardOutput ? err : out;
  report << "triangles " << result.TriangleCount << '\n';
  if (options.Timings) PrintTimings(result.Times, report);
  return 0;
}

}  // namespace isoshade::cli
