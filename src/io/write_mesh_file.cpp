#include "io/write_mesh_file.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "io/atomic_file_write.h"
#include "io/buffered_output.h"

namespace isoshade {

namespace {

// The writers' output in blocks of 64 KiB.
class StreamWriter : public BufferedOutput {
 public:
  explicit StreamWriter(std::FILE* stream) : BufferedOutput(stream, 1 << 16) {}
};

void WriteObj(const IndexedMesh& mesh, StreamWriter& out) {
  out.Text("# isoshade surface mesh\n");
  for (const Vector3D& p : mesh.Positions) {
    out.Text("v ");
    out.Number(p.X);
    out.Text(" ");
    out.Number(p.Y);
    out.Text(" ");
    out.Number(p.Z);
    out.Text("\n");
  }
  for (const Vector3D& n : mesh.Normals) {
    out.Text("vn ");
    out.Number(n.X);
    out.Text(" ");
    out.Number(n.Y);
    out.Text(" ");
    out.Number(n.Z);
    out.Text("\n");
  }
  // OBJ counts from 1; each corner uses the normal of the same number.
  for (const auto& face : mesh.Faces) {
    out.Text("f");
    for (const std::uint32_t corner : face) {
      out.Text(" ");
      out.Unsigned(corner + 1ULL);
      out.Text("//");
      out.Unsigned(corner + 1ULL);
    }
    out.Text("\n");
  }
}

void WriteStl(const IndexedMesh& mesh, StreamWriter& out) {
  // An 80-byte header that must not start with "solid" (the text variant).
  char header[80] = {};
  const char title[] = "isoshade surface mesh, binary STL";
  std::memcpy(header, title, sizeof title - 1);
  out.Text(std::string_view(header, sizeof header));
  out.Binary(static_cast<std::uint32_t>(mesh.Faces.size()));
  for (const auto& face : mesh.Faces) {
    const Vector3D& a = mesh.Positions[face[0]];
    const Vector3D& b = mesh.Positions[face[1]];
    const Vector3D& c = mesh.Positions[face[2]];
    Vector3D normal{(b.Y - a.Y) * (c.Z - a.Z) - (b.Z - a.Z) * (c.Y - a.Y),
                    (b.Z - a.Z) * (c.X - a.X) - (b.X - a.X) * (c.Z - a.Z),
                    (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X)};
    const double length =
        std::sqrt(normal.X * normal.X + normal.Y * normal.Y + normal.Z * normal.Z);
    if (length > 0.0 && std::isfinite(length)) {
      normal = {normal.X / length, normal.Y / length, normal.Z / length};
    } else {
      normal = {};  // no area: readers recompute it from the corners
    }
    for (const double v : {normal.X, normal.Y, normal.Z}) out.Binary(ToFloat(v));
    for (const Vector3D* p : {&a, &b, &c}) {
      out.Binary(ToFloat(p->X));
      out.Binary(ToFloat(p->Y));
      out.Binary(ToFloat(p->Z));
    }
    out.Binary(static_cast<std::uint16_t>(0));
  }
}

void WritePly(const IndexedMesh& mesh, StreamWriter& out) {
  out.Text("ply\nformat binary_little_endian 1.0\ncomment isoshade surface mesh\nelement vertex ");
  out.Unsigned(mesh.Positions.size());
  out.Text(
      "\nproperty float x\nproperty float y\nproperty float z\n"
      "property float nx\nproperty float ny\nproperty float nz\n"
      "element face ");
  out.Unsigned(mesh.Faces.size());
  out.Text("\nproperty list uchar int vertex_indices\nend_header\n");
  for (std::size_t i = 0; i < mesh.Positions.size(); ++i) {
    const Vector3D& p = mesh.Positions[i];
    const Vector3D& n = mesh.Normals[i];
    for (const double v : {p.X, p.Y, p.Z, n.X, n.Y, n.Z}) out.Binary(ToFloat(v));
  }
  for (const auto& face : mesh.Faces) {
    out.Binary(static_cast<std::uint8_t>(3));
    for (const std::uint32_t corner : face) out.Binary(static_cast<std::int32_t>(corner));
  }
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool MeshFormatFromPath(std::string_view path, MeshFormat& format) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.find_last_of("/\\");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return false;
  }
  std::string extension;
  for (const char c : path.substr(dot)) extension.push_back(Lower(c));
  if (extension == ".obj") {
    format = MeshFormat::kObj;
  } else if (extension == ".stl") {
    format = MeshFormat::kStl;
  } else if (extension == ".ply") {
    format = MeshFormat::kPly;
  } else {
    return false;
  }
  return true;
}

std::string WriteMeshStream(const IndexedMesh& mesh, MeshFormat format, std::FILE* stream) {
  StreamWriter out(stream);
  switch (format) {
    case MeshFormat::kObj:
      WriteObj(mesh, out);
      break;
    case MeshFormat::kStl:
      WriteStl(mesh, out);
      break;
    case MeshFormat::kPly:
      WritePly(mesh, out);
      break;
  }
  return out.Finish();
}

std::string WriteMeshFile(const IndexedMesh& mesh, const std::string& path) {
  MeshFormat format;
  if (!MeshFormatFromPath(path, format)) {
    return WriteFailure(path, "the file name must end in .obj, .stl or .ply");
  }
  if (mesh.Faces.size() > 0xFFFFFFFFu || mesh.Positions.size() > 0x7FFFFFFFu) {
    return WriteFailure(path, "the mesh is too large for the file format");
  }
  return WriteFileAtomically(
      path, [&mesh, format](std::FILE* stream) { return WriteMeshStream(mesh, format, stream); });
}

}  // namespace isoshade
