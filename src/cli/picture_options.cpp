#include "cli/picture_options.h"

#include "app/fit_window.h"
#include "app/read_rgb.h"
#include "app/set_y2.h"
#include "cli/panel_options.h"

namespace isoshade::cli {

void AddPictureOptions(CLI::App& command, PictureOptionTexts& options) {
  PictureFields& fields = options.Fields;
  options.DepthOption = command.add_flag(
      "--depth", fields.Depth, "depth-correct picture: every pixel shows the nearest surface");
  options.TwoSidedOption =
      command.add_flag("--two-sided", fields.TwoSided,
                       "the side where F falls takes the back colour (default 255,160,40)");
  command.add_option("--back-color", options.BackColor,
                     "back colour as R,G,B (0 to 255 each); turns on --two-sided");
  options.AmbientOption =
      command
          .add_option("--ambient", fields.Ambient,
                      "share of its colour an unlit part keeps, per cent (0 to 100)")
          ->capture_default_str();
  options.SizeOption =
      command.add_option("--size", fields.Size, "picture size: W or WxH pixels (16 to 8000 each)")
          ->capture_default_str();
  options.SmoothOption =
      command
          .add_option("--smooth", fields.Smooth,
                      "smoothing: draw N x N times larger and average (1 to 4; size x N <= 16000)")
          ->capture_default_str();
  options.ExactOption = command.add_flag(
      "--exact", fields.Exact,
      "exact view: cast each pixel's ray and draw the first point where F = 0, no lattice "
      "(shows double points, thin walls and F = g^2; --depth is then implied; --exact=false "
      "turns off a scene's)");
}

namespace {

bool Given(const CLI::Option* option) { return option != nullptr && option->count() > 0; }

}  // namespace

void ApplyScenePicture(PictureOptionTexts& options, const PictureFields& scene) {
  PictureFields& fields = options.Fields;
  if (!Given(options.DepthOption)) fields.Depth = scene.Depth;
  if (options.BackColor.empty()) {
    fields.BackColor = scene.BackColor;
    if (!Given(options.TwoSidedOption)) fields.TwoSided = scene.TwoSided;
  }
  if (!Given(options.AmbientOption)) fields.Ambient = scene.Ambient;
  if (!Given(options.SizeOption)) fields.Size = scene.Size;
  if (!Given(options.SmoothOption)) fields.Smooth = scene.Smooth;
  if (!Given(options.ExactOption)) fields.Exact = scene.Exact;
}

std::string ReadPictureOptionTexts(PictureOptionTexts& options, std::string_view prefix,
                                   PictureOptions& picture, int* status) {
  PictureFields& fields = options.Fields;
  if (!options.BackColor.empty()) {
    if (!ReadRgb(options.BackColor, fields.BackColor)) {
      *status = 2;
      return std::string(prefix) + "--back-color takes R,G,B with each from 0 to 255, not '" +
             options.BackColor + "'";
    }
    fields.TwoSided = true;
  }
  const ReadPictureResult read = ReadPictureOptions(fields, picture);
  if (read.Message.empty()) return {};
  const std::string& text = read.Field == PictureField::Ambient ? fields.Ambient
                            : read.Field == PictureField::Size  ? fields.Size
                                                                : fields.Smooth;
  *status = 1;
  return std::string(read.Message) + " (" + OptionForPictureField(read.Field) + " '" + text + "')";
}

std::vector<std::string> PictureValueOptions() {
  return {"--back-color", "--ambient", "--size", "--smooth"};
}

std::string OptionForPictureField(PictureField field) {
  switch (field) {
    case PictureField::Ambient:
      return "--ambient";
    case PictureField::Size:
      return "--size";
    case PictureField::Smooth:
      return "--smooth";
  }
  return {};
}

void FitWindowToPicture(PanelOptions& panel, const PictureOptions& picture, ViewState& view) {
  if (!DeriveY2(panel)) return;
  PanelFields& fields = panel.Fields;
  if (picture.Width != picture.Height) {
    // A picture that is not square: the square window widened or heightened
    // about its centre (bounds that do not read are left for the run to
    // report).
    Window2D window;
    if (ReadWindowCorner(fields.EditX1, fields.EditX2, fields.EditY1, window)) {
      window = FitSquareWindow(window.X1, window.X2, window.Y1, picture.Width, picture.Height);
      fields.EditX1 = BoundText(window.X1);
      fields.EditX2 = BoundText(window.X2);
      fields.EditY1 = BoundText(window.Y1);
    }
  }
  // As the control panel does on leaving EditX1, EditX2 or EditY1: keep
  // the picture's aspect, with the upper bound shown to two decimals.
  fields.EditY2 =
      SetY2(view, fields.EditX1, fields.EditX2, fields.EditY1, picture.Width, picture.Height);
}

}  // namespace isoshade::cli
