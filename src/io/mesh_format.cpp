/*
 * Takes the text from the path's last dot, lowers its ASCII letters and compares it with the known
 * extensions; on false, `format` is left as it was.
 */
#include "io/mesh_format.h"

#include <string>

namespace isoshade {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool MeshFormatFromPath(std::string_view path, MeshFormat& format) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.find_last_of("/\\");
  // A dot before the last slash belongs to a folder, so "out.obj/mesh" names no format.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return false;
  }
  std::string extension;
  for (const char c : path.substr(dot)) extension.push_back(Lower(c));
  if (extension == ".obj") {
    format = MeshFormat::Obj;
  } else if (extension == ".stl") {
    format = MeshFormat::Stl;
  } else if (extension == ".ply") {
    format = MeshFormat::Ply;
  } else {
    return false;
  }
  return true;
}

}  // namespace isoshade
