// In: a file path. Out: the mesh format its extension names (.obj, .stl or
// .ply, in any case): Wavefront OBJ with vertex normals, binary STL with
// facet normals, binary little-endian PLY with vertex normals.
#pragma once

#include <string_view>

namespace isoshade {

enum class MeshFormat { Obj, Stl, Ply };

// What a path that names no mesh format is told.
inline constexpr std::string_view kMeshFileNameRule =
    "the file name must end in .obj, .stl or .ply";

// The format named by the path's extension; false for any other extension.
bool MeshFormatFromPath(std::string_view path, MeshFormat& format);

}  // namespace isoshade
