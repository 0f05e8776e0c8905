// isoshade-cli mesh --resolution N [--no-skip] [--refine] [--stats]: the
// streamed export. Prints "triangles N" and "vertices M" (with --stats
// also the lattice, the evaluations and the peak memory) and returns 0; a
// bad resolution, a run's message or a file that cannot be written goes to
// the error stream with 1, and no file is left.
#pragma once

#include <iosfwd>

#include "base/render_settings.h"
#include "base/view_state.h"
#include "cli/mesh_command.h"
#include "surface/stream_mesh.h"

namespace isoshade::cli {

// mesh's switches for the streamed export: --resolution read into `stream`,
// --no-skip and --refine set. Returns 0, or the status with the message
// written to err (2 for a switch without --resolution, 1 for a bad
// resolution).
int ReadStreamOptions(const MeshOptions& options, StreamMeshOptions& stream, std::ostream& err);

// mesh's switches for a closed mesh: --closed, --solid and --shell T read
// into `stream`, the thickness checked against the box of `settings`.
// Returns 0, or 1 with the message written to err (--solid with --shell, a
// thickness that is not a number above 0 and below the box's narrowest
// side); nothing is written then.
int ReadClosingOptions(const MeshOptions& options, const RenderSettings& settings,
                       StreamMeshOptions& stream, std::ostream& err);

// Streams the surface of the settings and view state already read (the
// scene applied, the fields read by RunMesh) into options.Output.
int RunStreamedMesh(const MeshOptions& options, const RenderSettings& settings, ViewState view,
                    const StreamMeshOptions& stream, std::ostream& out, std::ostream& err);

// The resolution's text as a whole number 2..4001 (decimal digits only);
// false for anything else.
bool ParseResolution(const std::string& text, int& resolution);

}  // namespace isoshade::cli
