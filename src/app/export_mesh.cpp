/*
 * Writes a surface to a mesh file by two routes. ExportMesh settles the file format and compiles
 * the formula before it touches the file, then samples and writes in one pass inside the body
 * given to WriteFileAtomically, where the text the body returns decides whether the file stays.
 * WriteLatticeMesh instead builds the surface in the context's store and holds the whole indexed
 * mesh in memory before writing it.
 */
#include "app/export_mesh.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/start_pipeline.h"
#include "formula/compile_postfix.h"
#include "io/atomic_file_write.h"
#include "io/mesh_format.h"
#include "io/mesh_stream_writer.h"
#include "io/write_mesh_file.h"
#include "surface/indexed_mesh.h"

namespace isoshade {

MeshExportResult ExportMesh(const RenderSettings& settings, ViewState& state,
                            const StreamMeshOptions& options, const std::string& path,
                            const StreamProgress& progress) {
  MeshExportResult result;
  MeshFormat format;
  if (!MeshFormatFromPath(path, format)) {
    result.Message = WriteFailure(path, std::string(kMeshFileNameRule));
    return result;
  }
  PostfixProgram program;
  if (const std::string_view message = CompilePostfix(settings.Formula, program);
      !message.empty()) {
    result.Message = message;
    return result;
  }
  const std::string folder = std::filesystem::path(path).parent_path().string();

  // A message of the run, rather than of the file, ends the body with a
  // reason of its own; the writer then removes what it wrote.
  bool runEnded = false;
  const std::string failure = WriteFileAtomically(path, [&](std::FILE* stream) -> std::string {
    MeshStreamWriter writer(format, stream, folder);
    // Asked before StreamMesh so that no sampling is spent on a writer that has already failed.
    if (!writer.Failure().empty()) return writer.Failure();
    result.Counts = StreamMesh(settings, program, state, options, writer, progress);
    if (!result.Counts.Message.empty()) {
      runEnded = true;
      return std::string(result.Counts.Message);
    }
    // A stop can come from the writer as well as from the callback. The writer's failure is asked
    // first, or a failed write would be reported as a cancellation.
    if (result.Counts.Stopped) {
      if (!writer.Failure().empty()) return writer.Failure();
      runEnded = true;
      result.Cancelled = true;
      // Any text that isn't empty would do here. It never reaches the caller, because runEnded
      // makes Message come from Counts.Message, which is empty on this path.
      return "cancelled";
    }
    return writer.Finish();
  });
  if (runEnded) {
    result.Message = result.Counts.Message;
  } else {
    result.Message = failure;
  }
  return result;
}

// A box of 4 by 6 by 3 gives 3, and a thickness of exactly 3 no longer fits. A side whose bounds
// are reversed makes the limit negative, so that nothing fits.
double ShellThicknessLimit(const RenderSettings& settings) {
  return std::min({settings.DefX2 - settings.DefX1, settings.DefY2 - settings.DefY1,
                   settings.DefZ2 - settings.DefZ1});
}

bool ShellThicknessFits(const RenderSettings& settings, double thickness) {
  return std::isfinite(thickness) && thickness > 0.0 && thickness < ShellThicknessLimit(settings);
}

LatticeMeshResult WriteLatticeMesh(const RenderSettings& settings, EngineContext& context,
                                   const std::string& path) {
  LatticeMeshResult result;
  StageTimes times;
  result.Message = BuildSurface(settings, context, times);
  if (!result.Message.empty()) return result;
  const IndexedMesh mesh = BuildIndexedMesh(context.Store, settings, context.View);
  result.Failure = WriteMeshFile(mesh, path);
  // The counts are filled in even when the write failed, so Failure, not Triangles, tells whether
  // there is a file.
  result.Triangles = mesh.Faces.size();
  result.Vertices = mesh.Positions.size();
  result.Collapsed = mesh.CollapsedTriangles;
  return result;
}

}  // namespace isoshade
