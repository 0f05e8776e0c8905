// The streamed writer against the whole-mesh writer: the same bytes for a
// small mesh and for an empty one, in every format, with the vertices
// handed over after the faces that use them, as the streamed export does.
#include "io/mesh_stream_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "io/write_mesh_file.h"

namespace isoshade {
namespace {

std::string ReadAll(std::FILE* stream) {
  std::rewind(stream);
  std::string bytes;
  char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, stream)) > 0;) {
    bytes.append(block, got);
  }
  return bytes;
}

IndexedMesh TwoFaces() {
  IndexedMesh mesh;
  mesh.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0.1}, {1, 1, 0.25}};
  mesh.Normals = {{0, 0, 1}, {0, 0.6, 0.8}, {0, 0, 1}, {1, 0, 0}};
  mesh.Faces = {{0, 1, 2}, {1, 3, 2}};
  return mesh;
}

TEST(MeshStreamWriter, WritesTheBytesOfTheWholeMeshWriter) {
  for (const IndexedMesh& mesh : {TwoFaces(), IndexedMesh()}) {
    for (const MeshFormat format : {MeshFormat::kObj, MeshFormat::kStl, MeshFormat::kPly}) {
      SCOPED_TRACE(static_cast<int>(format));
      std::FILE* whole = std::tmpfile();
      std::FILE* streamed = std::tmpfile();
      ASSERT_TRUE(whole != nullptr && streamed != nullptr);
      ASSERT_EQ(WriteMeshStream(mesh, format, whole), "");
      {
        MeshStreamWriter writer(format, streamed, "/tmp");
        ASSERT_EQ(writer.Failure(), "");
        for (const auto& face : mesh.Faces) {
          ASSERT_TRUE(writer.Face(face, mesh.Positions[face[0]], mesh.Positions[face[1]],
                                  mesh.Positions[face[2]]));
        }
        for (std::size_t v = 0; v < mesh.Positions.size(); ++v) {
          ASSERT_TRUE(writer.Vertex(mesh.Positions[v], mesh.Normals[v]));
        }
        ASSERT_EQ(writer.Finish(), "");
      }
      EXPECT_EQ(ReadAll(streamed), ReadAll(whole));
      std::fclose(whole);
      std::fclose(streamed);
    }
  }
}

TEST(MeshStreamWriter, ReportsAFolderWhereItCannotKeepParts) {
  std::FILE* output = std::tmpfile();
  ASSERT_NE(output, nullptr);
  MeshStreamWriter writer(MeshFormat::kPly, output, "/nonexistent-isoshade");
  EXPECT_NE(writer.Failure(), "");
  EXPECT_FALSE(writer.Vertex({}, {}));
  EXPECT_EQ(writer.Finish(), writer.Failure());
  std::fclose(output);
}

}  // namespace
}  // namespace isoshade
