// isoshade-cli animate [--scene FILE] [panel options] [picture options]
// (--turn | --param K --from A --to B) --frames N [--fps F] -o FILE: draws
// N frames as `render` would (options beside --scene override the file's)
// and writes them as an animated WebP, a GIF, or numbered PNG files in a
// folder.
// Prints "frames N" and returns 0; a run's message or a write failure goes
// to the error stream with status 1 and leaves no file; bad usage is 2.
#pragma once

#include <iosfwd>
#include <string>

#include "app/record_animation.h"
#include "cli/panel_options.h"
#include "cli/picture_options.h"

namespace isoshade::cli {

struct AnimateOptions {
  PanelOptions Panel;
  PictureOptionTexts Picture;
  bool Turn = false;
  std::string Param;  // K, N, R, S or T
  std::string From;
  std::string To;
  int Frames = 0;
  int Fps = 25;
  std::string Output;
};

void AddAnimateOptions(CLI::App& command, AnimateOptions& options);

int RunAnimate(AnimateOptions& options, std::ostream& out, std::ostream& err);

// The frame values of a turn and of a sweep (app/record_animation.h).
using ::isoshade::SweepValue;
using ::isoshade::TurnAlfa;

}  // namespace isoshade::cli
