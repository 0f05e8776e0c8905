// The picture options of `render` on the command line: --depth,
// --two-sided, --back-color R,G,B (which also turns on two-sided colour),
// --ambient P, --size W|WxH and --smooth N. Texts are read by
// ReadPictureOptions, as the control panel reads its fields.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "app/picture_fields.h"

namespace isoshade::cli {

struct PictureOptionTexts {
  PictureFields Fields;
  std::string BackColor;  // empty: not given
};

void AddPictureOptions(CLI::App& command, PictureOptionTexts& options);

// The options above that take a value, for the argument normalizer.
std::vector<std::string> PictureValueOptions();

// The option of a text field, e.g. "--size" for PictureField::Size.
std::string OptionForPictureField(PictureField field);

}  // namespace isoshade::cli
