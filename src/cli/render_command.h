// isoshade-cli render [--scene FILE] [panel options] [-o FILE.png] [--timings]:
// runs the Start command headless and saves the 500 x 500 picture as a PNG.
// Prints "triangles N" and returns 0; on a run's message or a scene file's
// fault prints it on the error stream, writes no file and returns 1; a bad
// --color or an output name with an extension other than .png returns 2. With -o - the PNG
// goes to `out` and the report to `err`.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/panel_options.h"

namespace isoshade::cli {

struct RenderOptions {
  PanelOptions Panel;
  std::string Output = "isoshade.png";
  bool Timings = false;
  bool StandardOutputIsTerminal = false;  // set by the program: -o - is then refused
};

void AddRenderOptions(CLI::App& command, RenderOptions& options);

int RunRender(RenderOptions& options, std::ostream& out, std::ostream& err);

}  // namespace isoshade::cli
