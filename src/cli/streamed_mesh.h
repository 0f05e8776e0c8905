// isoshade-cli mesh --resolution N [--no-skip] [--refine] [--stats]: the
// streamed export. Prints "triangles N" and "vertices M" (with --stats
// also the lattice, the evaluations and the peak memory) and returns 0; a
// bad resolution, a run's message or a file that cannot be written goes to
// the error stream with 1, and no file is left.
#pragma once

#include <iosfwd>

#include "cli/mesh_command.h"

namespace isoshade::cli {

int RunStreamedMesh(MeshOptions& options, std::ostream& out, std::ostream& err);

// The resolution's text as a whole number 2..4001 (decimal digits only);
// false for anything else.
bool ParseResolution(const std::string& text, int& resolution);

}  // namespace isoshade::cli
