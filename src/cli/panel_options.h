// The control panel's fields as command-line options. Every option is a
// text converted exactly as the Start command converts the panel's field,
// and defaults to the panel's default text.
#pragma once

#include <CLI/CLI.hpp>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/panel_fields.h"
#include "app/picture_fields.h"

namespace isoshade::cli {

struct PanelOptions {
  PanelFields Fields = DefaultPanelFields();
  bool Y2Given = false;
  std::string Color = "10,150,255";
  // --scene FILE: the fields not given as options come from the file.
  std::string SceneFile;
  // Filled by AddPanelOptions: each field's option (null when the command
  // has none for it), and --color's.
  std::array<CLI::Option*, kPanelFieldCount> FieldOptions{};
  CLI::Option* ColorOption = nullptr;
};

// Adds --formula, --def-x1 ... --def-z2, --points and the parameters --k,
// --n, --r, --s, --t; with viewOptions also
// --x1, --x2, --y1, --y2, --alfa, --beta, --alfa-light, --beta-light,
// --dist and --color R,G,B.
void AddPanelOptions(CLI::App& command, PanelOptions& options, bool viewOptions);

// With --scene: reads the file and takes from it every field whose option
// was not given, and the colour unless --color was. The upper bound y2
// follows from x1, x2 and y1 (SetY2) when --y2 is not given and there is
// no scene or one of --x1, --x2, --y1 is; otherwise it is the scene's or
// --y2's text. The parameters' ranges, which no option sets, are the
// scene's. Returns the scene reader's message, "" when all is well; name,
// description and picture receive the scene's (they stay as they were
// without one).
std::string ApplyScene(PanelOptions& options, std::string* name = nullptr,
                       std::string* description = nullptr, PictureFields* picture = nullptr);

// Whether the upper bound y2 must be computed from x1, x2 and y1.
bool DeriveY2(const PanelOptions& options);

// Every option that takes a value, for the argument normalizer.
std::vector<std::string> PanelValueOptions();

// The option that sets a field, e.g. "--def-x1" for EditDefX1.
std::string OptionForField(PanelField field);

}  // namespace isoshade::cli
