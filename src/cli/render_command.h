// isoshade-cli render [panel options] [-o FILE.png] [--timings]: runs the
// Start command headless and saves the 500 x 500 picture as a PNG. Prints
// "triangles N" and returns 0; on a run's message prints it on the error
// stream, writes no file and returns 1; a bad --color returns 2.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/panel_options.h"

namespace isoshade::cli {

struct RenderOptions {
  PanelOptions Panel;
  std::string Output = "isoshade.png";
  bool Timings = false;
};

void AddRenderOptions(CLI::App& command, RenderOptions& options);

int RunRender(RenderOptions& options, std::ostream& out, std::ostream& err);

}  // namespace isoshade::cli
