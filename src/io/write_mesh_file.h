// In: an indexed mesh and a file path ending in .obj, .stl or .ply (any
// case). Out: the file in that format (Wavefront OBJ with vertex normals,
// binary STL with facet normals, binary little-endian PLY with vertex
// normals); "" on success, otherwise "cannot write 'path': reason".
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "surface/indexed_mesh.h"

namespace isoshade {

enum class MeshFormat { kObj, kStl, kPly };

// The format named by the path's extension; false for any other extension.
bool MeshFormatFromPath(std::string_view path, MeshFormat& format);

// Writes the whole file, or nothing: the data go to a temporary file in the
// same folder, which is renamed over `path` only once it is complete. On
// any failure the temporary file is removed and `path` is left as it was.
std::string WriteMeshFile(const IndexedMesh& mesh, const std::string& path);

// Writes the mesh in `format` to an open stream and flushes it; returns the
// reason of the first failure, "" when every byte was accepted.
std::string WriteMeshStream(const IndexedMesh& mesh, MeshFormat format, std::FILE* stream);

}  // namespace isoshade
