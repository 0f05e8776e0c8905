/*
 * Writes an indexed mesh by replaying its vertices, then its faces, into a MeshStreamWriter inside
 * the callback given to WriteFileAtomically.
 */
#include "io/write_mesh_file.h"

#include <cstdio>
#include <filesystem>

#include "io/atomic_file_write.h"
#include "io/mesh_stream_writer.h"

namespace isoshade {

bool SendIndexedMesh(const IndexedMesh& mesh, MeshSink& sink) {
  for (std::size_t v = 0; v < mesh.Positions.size(); ++v) {
    // Normals is read in step with Positions, so it needs at least as many entries.
    if (!sink.Vertex(mesh.Positions[v], mesh.Normals[v])) return false;
  }
  for (const auto& face : mesh.Faces) {
    if (!sink.Face(face, mesh.Positions[face[0]], mesh.Positions[face[1]],
                   mesh.Positions[face[2]])) {
      return false;
    }
  }
  return true;
}

std::string WriteMeshFile(const IndexedMesh& mesh, const std::string& path) {
  MeshFormat format;
  if (!MeshFormatFromPath(path, format)) {
    return WriteFailure(path, std::string(kMeshFileNameRule));
  }
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return WriteFileAtomically(path, [&](std::FILE* stream) {
    MeshStreamWriter writer(format, stream, folder);
    // A refusal only ends the sending early; the text returned comes from Finish.
    SendIndexedMesh(mesh, writer);
    return writer.Finish();
  });
}

}  // namespace isoshade
