#include "cli/picture_options.h"

#include "app/fit_window_fields.h"
#include "app/read_rgb.h"
#include "app/scene_keys.h"
#include "cli/panel_options.h"

namespace isoshade::cli {

namespace {

void AddLookOptions(CLI::App& command, PictureOptionTexts& options) {
  LookFields& look = options.Fields.Look;
  options.ColorByOption = command.add_option(
      "--color-by", look.ColorBy,
      "colour the surface by height, gradient (|grad F|), mean-curvature, gauss-curvature or a "
      "formula C(x,y,z) with K..T");
  options.ColorAxisOption =
      command.add_option("--color-axis", look.ColorAxis, "the height's axis: x, y or z")
          ->capture_default_str();
  options.ColorMapOption =
      command
          .add_option("--colormap", look.ColorMap,
                      "colour map: auto (cool-warm for curvature, viridis otherwise), viridis, "
                      "cool-warm or lightness (of the surface colour)")
          ->capture_default_str();
  options.ColorRangeOption =
      command.add_option("--color-range", look.ColorRange,
                         "LOW,HIGH the map spans (default: the range of what is drawn)");
  options.LegendOption =
      command.add_flag("--legend", look.Legend, "draw the map and its range at the right edge");
  options.ContoursOption =
      command
          .add_option("--contours", look.Contours,
                      "level lines at N evenly spaced values of the colour function (0 to 10000)")
          ->capture_default_str();
}

}  // namespace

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
  AddLookOptions(command, options);
}

namespace {

bool Given(const CLI::Option* option) { return option != nullptr && option->count() > 0; }

}  // namespace

void ApplyScenePicture(PictureOptionTexts& options, const PictureFields& scene,
                       const std::string& sceneFile) {
  PictureFields& fields = options.Fields;
  options.SceneFile = sceneFile;
  if (!Given(options.DepthOption)) fields.Depth = scene.Depth;
  if (options.BackColor.empty()) {
    fields.BackColor = scene.BackColor;
    if (!Given(options.TwoSidedOption)) fields.TwoSided = scene.TwoSided;
  }
  if (!Given(options.AmbientOption)) fields.Ambient = scene.Ambient;
  if (!Given(options.SizeOption)) fields.Size = scene.Size;
  if (!Given(options.SmoothOption)) fields.Smooth = scene.Smooth;
  if (!Given(options.ExactOption)) fields.Exact = scene.Exact;
  LookFields& look = fields.Look;
  if (!Given(options.ColorByOption)) look.ColorBy = scene.Look.ColorBy;
  if (!Given(options.ColorAxisOption)) look.ColorAxis = scene.Look.ColorAxis;
  if (!Given(options.ColorMapOption)) look.ColorMap = scene.Look.ColorMap;
  if (!Given(options.ColorRangeOption)) look.ColorRange = scene.Look.ColorRange;
  if (!Given(options.LegendOption)) look.Legend = scene.Look.Legend;
  if (!Given(options.ContoursOption)) look.Contours = scene.Look.Contours;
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
  if (read.Message.empty()) return ReadLookOptionTexts(options, prefix, picture.Look, status);
  const std::string& text = read.Field == PictureField::Ambient ? fields.Ambient
                            : read.Field == PictureField::Size  ? fields.Size
                                                                : fields.Smooth;
  *status = 1;
  const CLI::Option* option = read.Field == PictureField::Ambient ? options.AmbientOption
                              : read.Field == PictureField::Size  ? options.SizeOption
                                                                  : options.SmoothOption;
  if (!options.SceneFile.empty() && !Given(option)) {
    // The scene's text: named as the scene's other fields are.
    const std::string key = read.Field == PictureField::Ambient ? "picture.ambient"
                            : read.Field == PictureField::Size  ? "picture.size"
                                                                : "picture.smooth";
    return std::string(prefix) + options.SceneFile + ": key '" + key + "': '" + text +
           "': " + std::string(read.Message);
  }
  return std::string(read.Message) + " (" + OptionForPictureField(read.Field) + " '" + text + "')";
}

std::string ReadLookOptionTexts(const PictureOptionTexts& options, std::string_view prefix,
                                LookOptions& look, int* status) {
  const LookFields& fields = options.Fields.Look;
  const ReadLookResult read = ReadLookOptions(fields, look);
  if (read.Message.empty()) return {};
  *status = 1;
  std::string message(read.Message);
  if (!read.FormulaMessage.empty()) {
    message += ": " + std::string(read.FormulaMessage);
    if (read.FormulaPosition > 0)
      message += " at character " + std::to_string(read.FormulaPosition);
  }
  const CLI::Option* given[] = {options.ColorByOption,  options.ColorAxisOption,
                                options.ColorMapOption, options.ColorRangeOption,
                                options.ContoursOption, options.LegendOption};
  const std::string& text = LookFieldText(fields, read.Field);
  if (!options.SceneFile.empty() && !Given(given[static_cast<int>(read.Field)])) {
    return std::string(prefix) + options.SceneFile + ": key '" + LookSceneKey(read.Field) + "': '" +
           text + "': " + message;
  }
  return message + " (" + OptionForLookField(read.Field) + " '" + text + "')";
}

std::string OptionForLookField(LookField field) {
  switch (field) {
    case LookField::ColorBy:
      return "--color-by";
    case LookField::ColorAxis:
      return "--color-axis";
    case LookField::ColorMap:
      return "--colormap";
    case LookField::ColorRange:
      return "--color-range";
    case LookField::Contours:
      return "--contours";
    case LookField::Legend:
      return "--legend";
  }
  return {};
}

std::vector<std::string> PictureValueOptions() {
  return {"--back-color", "--ambient",  "--size",        "--smooth",  "--color-by",
          "--color-axis", "--colormap", "--color-range", "--contours"};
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
  if (DeriveY2(panel)) FitWindowFields(panel.Fields, picture.Width, picture.Height, view);
}

}  // namespace isoshade::cli
