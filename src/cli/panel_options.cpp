/*
 * Ties the panel's text fields to command-line options through one table and merges a scene file
 * into them. AddPanelOptions registers the options and keeps their pointers; after parsing,
 * ApplyScene uses the pointers' counts to see which fields the user gave, and fills the others
 * from the scene. DeriveY2 answers from the same counts whether the window's upper bound is still
 * to be computed.
 */
#include "cli/panel_options.h"

#include <charconv>
#include <cstdio>

#include "app/read_scene.h"

namespace isoshade::cli {

namespace {

// One row per option: the field it sets, its name and its help text. A ViewOnly row is registered
// only for commands that ask for view options.
struct PanelOption {
  PanelField Field;
  const char* Name;
  const char* Help;
  bool ViewOnly;
};

// Rows are looked up by Field, so their order affects only the order in which the options are
// registered. A field without a row has no option and can change only through a scene.
constexpr PanelOption kOptions[] = {
    {PanelField::EditRov, "--formula", "left side F of F(x,y,z)=0", false},
    {PanelField::EditX1, "--x1", "2-D window: left bound of the picture plane", true},
    {PanelField::EditX2, "--x2", "2-D window: right bound", true},
    {PanelField::EditY1, "--y1", "2-D window: lower bound", true},
    {PanelField::EditY2, "--y2", "2-D window: upper bound (default: from x1, x2, y1, two decimals)",
     true},
    {PanelField::EditDefX1, "--def-x1", "definition set: lower x bound", false},
    {PanelField::EditDefX2, "--def-x2", "definition set: upper x bound", false},
    {PanelField::EditDefY1, "--def-y1", "definition set: lower y bound", false},
    {PanelField::EditDefY2, "--def-y2", "definition set: upper y bound", false},
    {PanelField::EditDefZ1, "--def-z1", "definition set: lower z bound", false},
    {PanelField::EditDefZ2, "--def-z2", "definition set: upper z bound", false},
    {PanelField::EditNodalPoints, "--points", "grid points along the widest axis (2 to 101)",
     false},
    {PanelField::EditAlfa, "--alfa", "horizontal viewing angle, degrees", true},
    {PanelField::EditBeta, "--beta", "vertical viewing angle, degrees", true},
    {PanelField::EditAlfaLight, "--alfa-light", "horizontal angle of the light, degrees", true},
    {PanelField::EditBetaLight, "--beta-light", "vertical angle of the light, degrees", true},
    {PanelField::EditD, "--dist", "distance of the eye from the origin", true},
    {PanelField::EditParamK, "--k", "value of the formula's parameter K", false},
    {PanelField::EditParamN, "--n", "value of the formula's parameter N", false},
    {PanelField::EditParamR, "--r", "value of the formula's parameter R", false},
    {PanelField::EditParamS, "--s", "value of the formula's parameter S", false},
    {PanelField::EditParamT, "--t", "value of the formula's parameter T", false},
};

}  // namespace

// The parser and the callback hold references into options, so it must not be moved or destroyed
// before parsing ends.
void AddPanelOptions(CLI::App& command, PanelOptions& options, bool viewOptions) {
  for (const PanelOption& entry : kOptions) {
    // A skipped row leaves a null pointer in FieldOptions, which FieldGiven reads as "not given".
    if (entry.ViewOnly && !viewOptions) continue;
    std::string& text = FieldText(options.Fields, entry.Field);
    CLI::Option* option = command.add_option(entry.Name, text, entry.Help);
    options.FieldOptions[static_cast<std::size_t>(entry.Field)] = option;
    // y2 shows no default because its default is computed from the other bounds; its callback sets
    // the flag DeriveY2 tests first.
    if (entry.Field == PanelField::EditY2) {
      option->each([&options](const std::string&) { options.Y2Given = true; });
    } else {
      option->capture_default_str();
    }
  }
  if (viewOptions) {
    options.ColorOption =
        command.add_option("--color", options.Color, "surface colour as R,G,B (0 to 255 each)")
            ->capture_default_str();
  }
  command
      .add_option("--scene", options.SceneFile,
                  "scene file (TOML) to take the fields from; options given beside it "
                  "override its fields")
      ->type_name("FILE");
}

namespace {

// The null test covers options the command never registered.
bool Given(const CLI::Option* option) { return option != nullptr && option->count() > 0; }

bool FieldGiven(const PanelOptions& options, PanelField field) {
  return Given(options.FieldOptions[static_cast<std::size_t>(field)]);
}

}  // namespace

// Without a scene, y2 is derived unless --y2 is given. With a scene alone the scene's y2 stands,
// but adding --x1 -3 changes the window, so y2 is derived again. Only flags and counts are read,
// so the answer is the same before and after ApplyScene.
bool DeriveY2(const PanelOptions& options) {
  if (options.Y2Given) return false;
  if (options.SceneFile.empty()) return true;
  return FieldGiven(options, PanelField::EditX1) || FieldGiven(options, PanelField::EditX2) ||
         FieldGiven(options, PanelField::EditY1);
}

// Call it after parsing; before that no option has a count and the scene would override
// everything. When the file does not read, options and the output pointers are left untouched.
std::string ApplyScene(PanelOptions& options, std::string* name, std::string* description,
                       PictureFields* picture) {
  if (options.SceneFile.empty()) return {};
  Scene scene;
  const SceneReadResult read = ReadSceneFile(options.SceneFile, scene);
  if (!read.Message.empty()) return read.Message;
  for (int i = 0; i < kPanelFieldCount; ++i) {
    const auto field = static_cast<PanelField>(i);
    if (!FieldGiven(options, field))
      FieldText(options.Fields, field) = FieldText(scene.Fields, field);
  }
  options.Fields.ParamRanges = scene.Fields.ParamRanges;  // no option sets them
  // A command without --color has a null ColorOption and so takes the scene's colour. The colour
  // is turned back into text, such as "10,150,255", the form the option itself uses.
  if (!Given(options.ColorOption)) {
    options.Color = std::to_string(scene.Color.Red) + "," + std::to_string(scene.Color.Green) +
                    "," + std::to_string(scene.Color.Blue);
  }
  if (name != nullptr) *name = scene.Name;
  if (description != nullptr) *description = scene.Description;
  if (picture != nullptr) *picture = scene.Picture;
  return {};
}

// View-only names are included whatever the command, because the normalizer works on one list
// before the command is parsed.
std::vector<std::string> PanelValueOptions() {
  std::vector<std::string> names;
  for (const PanelOption& entry : kOptions) names.emplace_back(entry.Name);
  names.emplace_back("--color");
  names.emplace_back("--scene");
  return names;
}

// Returns an empty string for a field that has no row.
std::string OptionForField(PanelField field) {
  for (const PanelOption& entry : kOptions) {
    if (entry.Field == field) return entry.Name;
  }
  return {};
}

}  // namespace isoshade::cli
