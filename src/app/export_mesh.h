// In: settings already read (formula, definition set), the parameters, an
// export resolution and a file path ending in .obj, .stl or .ply. Out: the
// surface streamed into that file, or a message and no file at all.
#pragma once

#include <string>

#include "base/render_settings.h"
#include "base/view_state.h"
#include "surface/stream_mesh.h"

namespace isoshade {

struct MeshExportResult {
  // A settings or evaluation message, or "cannot write 'path': reason";
  // "" when the file is written or the export was cancelled.
  std::string Message;
  bool Cancelled = false;   // the progress callback stopped it; no file
  StreamMeshResult Counts;  // lattice, evaluations, triangles, vertices
};

// Compiles the formula and runs StreamMesh into the file through the
// atomic writer: the file appears whole when everything has been written,
// and on any message, failure or cancellation nothing is left under path.
MeshExportResult ExportMesh(const RenderSettings& settings, ViewState& state,
                            const StreamMeshOptions& options, const std::string& path,
                            const StreamProgress& progress = StreamProgress());

}  // namespace isoshade
