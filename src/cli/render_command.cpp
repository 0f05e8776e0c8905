#include "cli/render_command.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>

#include "app/engine_context.h"
#include "app/fit_window.h"
#include "app/parse_real.h"
#include "app/set_y2.h"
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
    if (!enabled_) return true;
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

}  // namespace

void AddRenderOptions(CLI::App& command, RenderOptions& options) {
  AddPanelOptions(command, options.Panel, true);
  AddPictureOptions(command, options.Picture);
  command.add_option("-o,--output", options.Output, "PNG file to write")->capture_default_str();
  command.add_flag("--timings", options.Timings, "print the time each stage took");
}

int RunRender(RenderOptions& options, std::ostream& out, std::ostream& err) {
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  ViewState& view = context->View;
  if (!ParseColor(options.Panel.Color, view.SurfaceRed, view.SurfaceGreen, view.SurfaceBlue)) {
    err << "isoshade-cli render: --color takes R,G,B with each from 0 to 255, not '"
        << options.Panel.Color << "'\n";
    return 2;
  }
  PictureFields& pictureFields = options.Picture.Fields;
  if (!options.Picture.BackColor.empty()) {
    Rgb& back = pictureFields.BackColor;
    if (!ParseColor(options.Picture.BackColor, back.Red, back.Green, back.Blue)) {
      err << "isoshade-cli render: --back-color takes R,G,B with each from 0 to 255, not '"
          << options.Picture.BackColor << "'\n";
      return 2;
    }
    pictureFields.TwoSided = true;
  }
  PictureOptions picture;
  const ReadPictureResult pictureRead = ReadPictureOptions(pictureFields, picture);
  if (!pictureRead.Message.empty()) {
    const std::string& text = pictureRead.Field == PictureField::Ambient ? pictureFields.Ambient
                              : pictureRead.Field == PictureField::Size  ? pictureFields.Size
                                                                         : pictureFields.Smooth;
    err << pictureRead.Message << " (" << OptionForPictureField(pictureRead.Field) << " '" << text
        << "')\n";
    return 1;
  }
  PanelFields& fields = options.Panel.Fields;
  if (!options.Panel.Y2Given && picture.Width != picture.Height) {
    // A picture that is not square: the square window widened or heightened
    // about its centre (bounds that do not read are left for the run to
    // report).
    const ParsedReal x1 = ParseReal(fields.EditX1);
    const ParsedReal x2 = ParseReal(fields.EditX2);
    const ParsedReal y1 = ParseReal(fields.EditY1);
    if (x1.ErrorPosition == 0 && x2.ErrorPosition == 0 && y1.ErrorPosition == 0) {
      const Window2D window =
          FitSquareWindow(static_cast<double>(x1.Value), static_cast<double>(x2.Value),
                          static_cast<double>(y1.Value), picture.Width, picture.Height);
      fields.EditX1 = BoundText(window.X1);
      fields.EditX2 = BoundText(window.X2);
      fields.EditY1 = BoundText(window.Y1);
    }
  }
  if (!options.Panel.Y2Given) {
    // As the control panel does on leaving EditX1, EditX2 or EditY1: keep
    // the picture's aspect, with the upper bound shown to two decimals.
    fields.EditY2 =
        SetY2(view, fields.EditX1, fields.EditX2, fields.EditY1, picture.Width, picture.Height);
  }

  StartResult result;
  {
    ProgressBar bar(stderr);
    result = RunStartPipeline(fields, picture, *context, bar);
  }
  if (!result.Message.empty()) {
    err << DescribeRunMessage(result.Message, result.HasField, result.Field, fields) << '\n';
    return 1;
  }
  const std::string failure = WritePng(context->Images.Image, options.Output);
  if (!failure.empty()) {
    err << "isoshade-cli render: " << failure << '\n';
    return 1;
  }
  out << "triangles " << result.TriangleCount << '\n';
  if (options.Timings) PrintTimings(result.Times, out);
  return 0;
}

}  // namespace isoshade::cli
