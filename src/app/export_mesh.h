// In: settings already read (formula, definition set), the parameters, an
// export resolution and a file path ending in .obj, .stl or .ply. Out: the
// surface streamed into that file, or a message and no file at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/engine_context.h"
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

// The thickest shell the box takes: its narrowest side. A shell's
// thickness must be a finite number above 0 and below it; false otherwise.
double ShellThicknessLimit(const RenderSettings& settings);
bool ShellThicknessFits(const RenderSettings& settings, double thickness);

// The lattice's mesh as Start samples and extracts it (BuildSurface into
// the context's store, which it replaces), its corners welded
// (BuildIndexedMesh) and written to path by WriteMeshFile.
struct LatticeMeshResult {
  std::string_view Message;  // the sampling's or extraction's message; no file
  std::string Failure;       // "cannot write 'path': reason"; no file
  std::size_t Triangles = 0;
  std::size_t Vertices = 0;
  std::size_t Collapsed = 0;  // degenerate triangles dropped
};
LatticeMeshResult WriteLatticeMesh(const RenderSettings& settings, EngineContext& context,
                                   const std::string& path);

}  // namespace isoshade
