// The control panel's fields as command-line options. Every option is a
// text converted exactly as the Start command converts the panel's field,
// and defaults to the panel's default text.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "app/panel_fields.h"

namespace isoshade::cli {

struct PanelOptions {
  PanelFields Fields = DefaultPanelFields();
  bool Y2Given = false;
  std::string Color = "10,150,255";
};

// Adds --formula, --def-x1 ... --def-z2, --points and the parameters --k,
// --n, --r, --s, --t; with viewOptions also
// --x1, --x2, --y1, --y2, --alfa, --beta, --alfa-light, --beta-light,
// --dist and --color R,G,B.
void AddPanelOptions(CLI::App& command, PanelOptions& options, bool viewOptions);

// Every option that takes a value, for the argument normalizer.
std::vector<std::string> PanelValueOptions();

// The option that sets a field, e.g. "--def-x1" for EditDefX1.
std::string OptionForField(PanelField field);

// Reads "R,G,B" (each 0..255). Returns false for anything else.
bool ParseColor(const std::string& text, std::uint8_t& red, std::uint8_t& green,
                std::uint8_t& blue);

}  // namespace isoshade::cli
