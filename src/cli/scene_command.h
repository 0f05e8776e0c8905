// isoshade-cli scene [--scene FILE] [panel options] [picture options]
// [--name T] [--description T] -o FILE.toml: writes the scene of the given
// fields and picture options (the panel's defaults, or the --scene file's,
// for the rest) as a scene file. Returns 0, 1 when the file cannot be read
// or written, 2 for a bad --color or --back-color or an output name not
// ending in .toml.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/panel_options.h"
#include "cli/picture_options.h"

namespace isoshade::cli {

struct SceneOptions {
  PanelOptions Panel;
  PictureOptionTexts Picture;
  std::string Name;
  std::string Description;
  CLI::Option* NameOption = nullptr;
  CLI::Option* DescriptionOption = nullptr;
  std::string Output;
  bool Short = false;  // link --short
};

void AddSceneOptions(CLI::App& command, SceneOptions& options);
// The same without -o, for the link command.
void AddLinkOptions(CLI::App& command, SceneOptions& options);

int RunScene(SceneOptions& options, std::ostream& out, std::ostream& err);

// isoshade-cli link [--scene FILE] [panel options] [picture options]
// [--name T] [--description T] [--short]: prints the fragment of a page
// address that holds the same scene (SceneLink). With --short and a
// --scene that is a gallery scene (its file, or its name where no such
// file is), the short form "#scene=NAME&..." (GalleryLink); for any other
// scene the same fragment as without. Returns 0, 1 when the --scene file
// cannot be read, 2 for a bad --color or --back-color.
int RunLink(SceneOptions& options, std::ostream& out, std::ostream& err);

}  // namespace isoshade::cli
