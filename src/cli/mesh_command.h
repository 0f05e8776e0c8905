// isoshade-cli mesh [panel options] -o FILE: extracts the surface and
// writes it in world coordinates as an indexed mesh, Wavefront OBJ, binary
// STL or binary PLY by the file's extension. Prints "triangles N" and
// "vertices M" (and "dropped K degenerate triangles" when triangles without
// area were left out) and returns 0; on a run's message or a file that cannot be
// written prints it on the error stream and returns 1.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/panel_options.h"

namespace isoshade::cli {

struct MeshOptions {
  PanelOptions Panel;
  std::string Output;
};

// What mesh --help says under its options: which triangles are dropped.
extern const char* const kMeshFooter;

void AddMeshOptions(CLI::App& command, MeshOptions& options);

int RunMesh(MeshOptions& options, std::ostream& out, std::ostream& err);

}  // namespace isoshade::cli
