/*
 * Registers the picture options, merges a scene's picture into them and converts the texts into
 * PictureOptions, with messages that name where a bad text came from. The order matters:
 * AddPictureOptions stores the option pointers, parsing gives them counts, ApplyScenePicture fills
 * what was not given, and ReadPictureOptionTexts reads the merged result. The same counts later
 * decide whether a fault is blamed on the scene's key or on the option. FitWindowToPicture comes
 * last, as it needs the picture's size.
 */
#include "cli/picture_options.h"

#include "app/color_fields.h"
#include "app/fit_window_fields.h"
#include "app/look_fields.h"
#include "app/read_rgb.h"
#include "app/scene_keys.h"
#include "cli/panel_options.h"

namespace isoshade::cli {

namespace {

// Binds the colour options to the texts in Fields.Color. The pointers are kept because
// ApplyScenePicture and ColorFault both ask later whether an option was given.
void AddColorOptions(CLI::App& command, PictureOptionTexts& options) {
  ColorFields& color = options.Fields.Color;
  options.ColorByOption = command.add_option(
      "--color-by", color.ColorBy,
      "colour the surface by height, gradient (|grad F|), mean-curvature, gauss-curvature or a "
      "formula C(x,y,z) with K..T");
  options.ColorAxisOption =
      command.add_option("--color-axis", color.ColorAxis, "the height's axis: x, y or z")
          ->capture_default_str();
  options.ColorMapOption =
      command
          .add_option("--colormap", color.ColorMap,
                      "colour map: auto (cool-warm for curvature, viridis otherwise), viridis, "
                      "cool-warm or lightness (of the surface colour)")
          ->capture_default_str();
  // The text shows no captured default, because without it the range comes from what is drawn; the
  // help text says so instead.
  options.ColorRangeOption =
      command.add_option("--color-range", color.ColorRange,
                         "LOW,HIGH the map spans (default: the range of what is drawn)");
  options.LegendOption =
      command.add_flag("--legend", color.Legend, "draw the map and its range at the right edge");
  options.ContoursOption =
      command
          .add_option("--contours", color.Contours,
                      "level lines at N evenly spaced values of the colour function (0 to 10000)")
          ->capture_default_str();
}

}  // namespace

// The parser stores references into options.Fields, and one callback captures Clip by reference,
// so options must stay in place until parsing is done. An option added here also needs a line in
// ApplyScenePicture, or a scene's value for it would be ignored.
void AddPictureOptions(CLI::App& command, PictureOptionTexts& options) {
  PictureFields& fields = options.Fields;
  options.DepthOption = command.add_flag(
      "--depth", fields.Depth, "depth-correct picture: every pixel shows the nearest surface");
  options.TwoSidedOption =
      command.add_flag("--two-sided", fields.TwoSided,
                       "the side where F falls takes the back colour (default 255,160,40)");
  // No pointer is kept for this option: a non-empty BackColor text is what later marks it as
  // given.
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
  // As a flag it can also be given as --exact=false, which counts as given and so keeps a scene's
  // true from being applied.
  options.ExactOption = command.add_flag(
      "--exact", fields.Exact,
      "exact view: cast each pixel's ray and draw the first point where F = 0, no lattice "
      "(shows double points, thin walls and F = g^2; --depth is then implied; --exact=false "
      "turns off a scene's)");
  ClipFields& clip = fields.Clip;
  options.ClipSphereOption = command.add_option(
      "--clip-sphere", clip.Sphere, "draw only inside the sphere X,Y,Z,R (centre and radius)");
  options.ClipBoxOption =
      command.add_option("--clip-box", clip.Box, "draw only inside the box X1,X2,Y1,Y2,Z1,Z2");
  // The planes end up in one text, so this option needs a function instead of a plain binding.
  // take_all hands over the values of all its occurrences together.
  options.ClipPlaneOption =
      command
          .add_option_function<std::vector<std::string>>(
              "--clip-plane",
              [&clip](const std::vector<std::string>& planes) {
                // The list is rebuilt from nothing, then joined with ';' between planes: 1,0,0,0
                // and 0,1,0,2 become "1,0,0,0;0,1,0,2".
                clip.Planes.clear();
                for (const std::string& plane : planes) {
                  if (!clip.Planes.empty()) clip.Planes += ';';
                  clip.Planes += plane;
                }
              },
              "draw only where A*x+B*y+C*z <= D, given as A,B,C,D (repeatable, at most 32)")
          ->take_all();
  options.ClipOption =
      command.add_option("--clip", clip.Formula, "draw only where G(x,y,z) <= 0 (a formula)");
  options.CapsOption = command.add_flag(
      "--caps", clip.Caps,
      "with a clip region: draw the cut face where F < 0 in the back colour, as a solid");
  options.SpecularOption =
      command
          .add_option("--specular", fields.Specular,
                      "a white highlight of this shininess from each light (0 to 10000; 0: none)")
          ->capture_default_str();
  options.Light2Option = command.add_option(
      "--light2", fields.Light2,
      "a second light at ALFA,BETA degrees (as --alfa-light, --beta-light), added to the first");
  options.AxesOption = command.add_flag(
      "--axes", fields.Axes, "axes through the origin with ticks, numbers and the letters x, y, z");
  options.BoxOption = command.add_flag("--box", fields.Box, "the definition box's twelve edges");
  AddColorOptions(command, options);
}

namespace {

// True only after parsing, and only for an option that was on the command line; a null pointer
// counts as not given.
bool Given(const CLI::Option* option) { return option != nullptr && option->count() > 0; }

// The message of a text that does not read: from a scene file (the option
// not given) named by the file and its key, else by the option.
std::string FieldFault(const PictureOptionTexts& options, std::string_view prefix,
                       const CLI::Option* option, std::string_view sceneKey,
                       std::string_view optionName, const std::string& text,
                       std::string_view message) {
  // A scene's size "20x" is reported as the prefix, the file, then key 'picture.size': '20x': and
  // the message. The same text from the command line gives the message followed by (--size '20x').
  // An option given beside a scene is blamed as an option, since its text replaced the scene's.
  if (!options.SceneFile.empty() && !Given(option)) {
    return std::string(prefix) + options.SceneFile + ": key '" + std::string(sceneKey) + "': '" +
           text + "': " + std::string(message);
  }
  return std::string(message) + " (" + std::string(optionName) + " '" + text + "')";
}

// The message of a colour field's text that does not read, with a colour
// formula's own message and the place where reading stopped.
std::string ColorFault(const PictureOptionTexts& options, std::string_view prefix,
                       const ReadPictureResult& read, int* status) {
  *status = 1;
  // The general message comes first; a colour formula's own message is added after a colon, and
  // its position only when it is above 0.
  std::string message(read.Message);
  if (!read.ColorFormulaMessage.empty()) {
    message += ": " + std::string(read.ColorFormulaMessage);
    if (read.ColorFormulaPosition > 0)
      message += " at character " + std::to_string(read.ColorFormulaPosition);
  }
  // Indexed by the field's enumerator value below, so this order must be that of ColorField. A
  // mismatch would test the wrong option and could blame the scene for a text typed on the command
  // line.
  const CLI::Option* given[] = {options.ColorByOption,  options.ColorAxisOption,
                                options.ColorMapOption, options.ColorRangeOption,
                                options.ContoursOption, options.LegendOption};
  // The caller has already checked that read.Color holds a value.
  const ColorField field = *read.Color;
  const std::string& text = ColorFieldText(options.Fields.Color, field);
  if (!options.SceneFile.empty() && !Given(given[static_cast<int>(field)])) {
    return std::string(prefix) + options.SceneFile + ": key '" + ColorSceneKey(field) + "': '" +
           text + "': " + message;
  }
  return message + " (" + OptionForColorField(field) + " '" + text + "')";
}

}  // namespace

// Must run after parsing and before ReadPictureOptionTexts. Options given on the command line keep
// their values and the rest take the scene's. The file's name is stored because its being
// non-empty tells the fault messages that a scene was used.
void ApplyScenePicture(PictureOptionTexts& options, const PictureFields& scene,
                       const std::string& sceneFile) {
  PictureFields& fields = options.Fields;
  options.SceneFile = sceneFile;
  if (!Given(options.DepthOption)) fields.Depth = scene.Depth;
  // A --back-color on the command line shuts out both the scene's back colour and its two-sided
  // switch, because reading that option turns two-sided on anyway. With --two-sided alone the
  // scene still supplies the colour.
  if (options.BackColor.empty()) {
    fields.BackColor = scene.BackColor;
    if (!Given(options.TwoSidedOption)) fields.TwoSided = scene.TwoSided;
  }
  if (!Given(options.AmbientOption)) fields.Ambient = scene.Ambient;
  if (!Given(options.SizeOption)) fields.Size = scene.Size;
  if (!Given(options.SmoothOption)) fields.Smooth = scene.Smooth;
  if (!Given(options.ExactOption)) fields.Exact = scene.Exact;
  ClipFields& clip = fields.Clip;
  if (!Given(options.ClipSphereOption)) clip.Sphere = scene.Clip.Sphere;
  if (!Given(options.ClipBoxOption)) clip.Box = scene.Clip.Box;
  // Planes from the command line replace the scene's whole list; the two are not joined.
  if (!Given(options.ClipPlaneOption)) clip.Planes = scene.Clip.Planes;
  if (!Given(options.ClipOption)) clip.Formula = scene.Clip.Formula;
  if (!Given(options.CapsOption)) clip.Caps = scene.Clip.Caps;
  if (!Given(options.SpecularOption)) fields.Specular = scene.Specular;
  if (!Given(options.Light2Option)) fields.Light2 = scene.Light2;
  if (!Given(options.AxesOption)) fields.Axes = scene.Axes;
  if (!Given(options.BoxOption)) fields.Box = scene.Box;
  ColorFields& color = fields.Color;
  if (!Given(options.ColorByOption)) color.ColorBy = scene.Color.ColorBy;
  if (!Given(options.ColorAxisOption)) color.ColorAxis = scene.Color.ColorAxis;
  if (!Given(options.ColorMapOption)) color.ColorMap = scene.Color.ColorMap;
  if (!Given(options.ColorRangeOption)) color.ColorRange = scene.Color.ColorRange;
  if (!Given(options.LegendOption)) color.Legend = scene.Color.Legend;
  if (!Given(options.ContoursOption)) color.Contours = scene.Color.Contours;
}

// Returns an empty string on success and then leaves status as it was, so status means something
// only beside a message.
std::string ReadPictureOptionTexts(PictureOptionTexts& options, std::string_view prefix,
                                   PictureOptions& picture, int* status) {
  PictureFields& fields = options.Fields;
  if (!options.BackColor.empty()) {
    // This text can only come from the command line, as a scene's back colour is already a value
    // in fields. That is why the message names the option directly and the status is 2, while the
    // faults below give 1.
    if (!ReadRgb(options.BackColor, fields.BackColor)) {
      *status = 2;
      return std::string(prefix) + "--back-color takes R,G,B with each from 0 to 255, not '" +
             options.BackColor + "'";
    }
    // Set before ReadPictureOptions so that the converted picture already has two sides.
    fields.TwoSided = true;
  }
  const ReadPictureResult read = ReadPictureOptions(fields, picture);
  if (read.Message.empty()) return {};
  // The clip, look and colour cases are tested before read.Field is used, so the last part deals
  // only with ambient, size and smooth.
  if (read.InClip) {
    *status = 1;
    // Picks the option whose count tells whether the clip text was typed or came from the scene.
    // What is not a sphere, box or plane list is taken as the formula of --clip.
    const CLI::Option* option = read.Clip == ClipField::Sphere   ? options.ClipSphereOption
                                : read.Clip == ClipField::Box    ? options.ClipBoxOption
                                : read.Clip == ClipField::Planes ? options.ClipPlaneOption
                                                                 : options.ClipOption;
    return FieldFault(options, prefix, option, ClipSceneKey(read.Clip),
                      OptionForClipField(read.Clip), ClipFieldText(fields.Clip, read.Clip),
                      read.Message);
  }
  if (read.Look) {
    *status = 1;
    // There are two cases here: Specular, and otherwise the second light. A further LookField
    // would be reported as --light2 until it gets a branch of its own.
    const bool specular = *read.Look == LookField::Specular;
    return FieldFault(options, prefix, specular ? options.SpecularOption : options.Light2Option,
                      specular ? "look.specular" : "look.light2",
                      specular ? "--specular" : "--light2", LookFieldText(fields, *read.Look),
                      read.Message);
  }
  if (read.Color) return ColorFault(options, prefix, read, status);
  // Text, option and key are chosen by three parallel tests on read.Field, with Smooth as the
  // remaining case in each. They have to change together, or a message would pair one field's text
  // with another's name.
  const std::string& text = read.Field == PictureField::Ambient ? fields.Ambient
                            : read.Field == PictureField::Size  ? fields.Size
                                                                : fields.Smooth;
  *status = 1;
  const CLI::Option* option = read.Field == PictureField::Ambient ? options.AmbientOption
                              : read.Field == PictureField::Size  ? options.SizeOption
                                                                  : options.SmoothOption;
  // The scene's text: named as the scene's other fields are.
  const std::string_view key = read.Field == PictureField::Ambient ? "picture.ambient"
                               : read.Field == PictureField::Size  ? "picture.size"
                                                                   : "picture.smooth";
  return FieldFault(options, prefix, option, key, OptionForPictureField(read.Field), text,
                    read.Message);
}

// Gives the name used in messages, so it must match the one registered in AddColorOptions.
std::string OptionForColorField(ColorField field) {
  switch (field) {
    case ColorField::ColorBy:
      return "--color-by";
    case ColorField::ColorAxis:
      return "--color-axis";
    case ColorField::ColorMap:
      return "--colormap";
    case ColorField::ColorRange:
      return "--color-range";
    case ColorField::Contours:
      return "--contours";
    case ColorField::Legend:
      return "--legend";
  }
  // Reached only by a value that is not one of the cases above; the result is then empty.
  return {};
}

// Lists only options that take a value. Flags such as --depth, --caps or --legend must stay out,
// or the normalizer would join the next argument to them. An option missing here would not have a
// value such as -30,45 joined to it.
std::vector<std::string> PictureValueOptions() {
  return {"--back-color", "--ambient",    "--size",     "--smooth",      "--clip-sphere",
          "--clip-box",   "--clip-plane", "--clip",     "--specular",    "--light2",
          "--color-by",   "--color-axis", "--colormap", "--color-range", "--contours"};
}

std::string OptionForClipField(ClipField field) {
  switch (field) {
    case ClipField::Sphere:
      return "--clip-sphere";
    case ClipField::Box:
      return "--clip-box";
    case ClipField::Planes:
      return "--clip-plane";
    // Formula shares the final return, so the function always has a name to give.
    case ClipField::Formula:
      break;
  }
  return "--clip";
}

// Covers the three texts that ReadPictureOptionTexts handles last; the names must match those
// registered in AddPictureOptions.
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

// Call it after the scene is applied and the picture is read, since it uses the merged bounds and
// the final width and height. When DeriveY2 says no, as for a given --y2 or a scene whose window
// was not changed, neither the fields nor view are touched.
void FitWindowToPicture(PanelOptions& panel, const PictureOptions& picture, ViewState& view) {
  if (DeriveY2(panel)) FitWindowFields(panel.Fields, picture.Width, picture.Height, view);
}

}  // namespace isoshade::cli
