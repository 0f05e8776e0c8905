// isoshade-cli sheet [--columns N] [--shrink F] -o FILE.png SCENE...: draws
// every scene file and tiles the pictures, each shrunk by F, in rows of N
// on a white sheet (the gallery's contact sheet). Returns 0; 1 when a scene
// cannot be read or drawn (naming it) or the sheet cannot be written; 2 for
// numbers out of range or an output name not ending in .png.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace isoshade::cli {

struct SheetOptions {
  std::vector<std::string> Scenes;
  int Columns = 6;
  int Shrink = 4;
  std::string Output;
};

void AddSheetOptions(CLI::App& command, SheetOptions& options);

int RunSheet(const SheetOptions& options, std::ostream& out, std::ostream& err);

}  // namespace isoshade::cli
