// isoshade-cli render [--scene FILE] [panel options] [picture options]
// [-o FILE.png] [--timings]: runs the Start command headless and saves the
// picture (500 x 500 unless --size says otherwise) as a PNG. Prints
// "triangles N" and returns 0; on a run's message, a scene file's fault or
// a picture option out of range prints it on the error stream, writes no
// file and returns 1; a bad --color or --back-color, or an output name
// with an extension other than .png, returns 2. With -o - the PNG goes to
// `out` and the report to `err`.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/panel_options.h"
#include "cli/picture_options.h"

namespace isoshade::cli {

struct RenderOptions {
  PanelOptions Panel;
  PictureOptionTexts Picture;
  std::string Output = "isoshade.png";
  bool Timings = false;
  bool StandardOutputIsTerminal = false;  // set by the program: -o - is then refused
};

void AddRenderOptions(CLI::App& command, RenderOptions& options);

int RunRender(RenderOptions& options, std::ostream& out, std::ostream& err);

}  // namespace isoshade::cli
