// In: an indexed mesh and a file path ending in .obj, .stl or .ply (any
// case). Out: the file in that format, written by MeshStreamWriter as the
// streamed export writes it; "" on success, otherwise
// "cannot write 'path': reason".
#pragma once

#include <string>

#include "io/mesh_format.h"
#include "surface/indexed_mesh.h"
#include "surface/mesh_sink.h"

namespace isoshade {

// Writes the whole file, or nothing: the data go to a temporary file in the
// same folder, which is renamed over `path` only once it is complete. On
// any failure the temporary file is removed and `path` is left as it was.
std::string WriteMeshFile(const IndexedMesh& mesh, const std::string& path);

// Hands the mesh to a sink: every vertex in order, then every face. False
// as soon as the sink refuses one.
bool SendIndexedMesh(const IndexedMesh& mesh, MeshSink& sink);

}  // namespace isoshade
