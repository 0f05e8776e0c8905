// The one mesh writer against committed files: the same bytes for a small
// mesh and for an empty one, in every format, whether the whole mesh is
// written (vertices, then faces) or the vertices are handed over after the
// faces that use them, as the streamed export does.
#include "io/mesh_stream_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "io/write_mesh_file.h"

namespace isoshade {
namespace {

// Compares the bytes the mesh writer makes with files kept in the data folder. Each mesh goes out
// in each format twice, once whole through WriteMeshFile and once face by face through
// MeshStreamWriter into a temporary stream, and both must match the same file. The stream is read
// back only after Finish has succeeded and the writer is gone. A second test covers a writer that
// has no folder for its parts.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The rewind is needed between writing and reading on the same stream, and it also makes the read
// start at the first byte.
std::string ReadAll(std::FILE* stream) {
  std::rewind(stream);
  std::string bytes;
  char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, stream)) > 0;) {
    bytes.append(block, got);
  }
  return bytes;
}

// Two triangles sharing the edge between vertices 1 and 2. The normals have length one (0.6 and
// 0.8 give 0.36 + 0.64), and the height 0.1 has no exact binary form, so the way numbers are
// written matters too. The committed files depend on these values.
IndexedMesh TwoFaces() {
  IndexedMesh mesh;
  mesh.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0.1}, {1, 1, 0.25}};
  mesh.Normals = {{0, 0, 1}, {0, 0.6, 0.8}, {0, 0, 1}, {1, 0, 0}};
  mesh.Faces = {{0, 1, 2}, {1, 3, 2}};
  return mesh;
}

TEST(MeshStreamWriter, WritesTheCommittedBytesWholeOrStreamed) {
  const std::filesystem::path data = ISOSHADE_MESH_DATA_DIR;
  // The process id keeps runs at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("isoshade-writer-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const struct {
    const char* Name;
    IndexedMesh Mesh;
  } meshes[] = {{"two_faces", TwoFaces()}, {"empty", IndexedMesh()}};
  const struct {
    const char* Extension;
    MeshFormat Format;
  } formats[] = {{".obj", MeshFormat::Obj}, {".stl", MeshFormat::Stl}, {".ply", MeshFormat::Ply}};
  for (const auto& [name, mesh] : meshes) {
    for (const auto& [extension, format] : formats) {
      const std::string file = std::string(name) + extension;
      SCOPED_TRACE(file);
      const std::string expected = ReadFile(data / file);
      // A missing file would read as empty, so this catches a wrong data folder. Even the empty
      // mesh has a file with content in each format.
      ASSERT_FALSE(expected.empty());

      ASSERT_EQ(WriteMeshFile(mesh, (folder / file).string()), "");
      EXPECT_EQ(ReadFile(folder / file), expected);

      std::FILE* streamed = std::tmpfile();
      ASSERT_TRUE(streamed != nullptr);
      {
        // The folder is where the writer keeps its waiting parts; the result itself goes to the
        // stream.
        MeshStreamWriter writer(format, streamed, folder.string());
        ASSERT_EQ(writer.Failure(), "");
        // Each face comes with the positions of its corners, since the vertices themselves are
        // handed over only afterwards.
        for (const auto& face : mesh.Faces) {
          ASSERT_TRUE(writer.Face(face, mesh.Positions[face[0]], mesh.Positions[face[1]],
                                  mesh.Positions[face[2]]));
        }
        for (std::size_t v = 0; v < mesh.Positions.size(); ++v) {
          ASSERT_TRUE(writer.Vertex(mesh.Positions[v], mesh.Normals[v]));
        }
        ASSERT_EQ(writer.Finish(), "");
      }
      EXPECT_EQ(ReadAll(streamed), expected);
      std::fclose(streamed);
    }
  }
  // The waiting parts leave nothing behind.
  std::size_t left = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // rfind at position 0 tests whether the name starts with the prefix, and the result adds 1 or
    // 0 to the count.
    left += entry.path().filename().string().rfind(".isoshade-part-", 0) == 0;
  }
  EXPECT_EQ(left, 0u);
  std::filesystem::remove_all(folder);
}

TEST(MeshStreamWriter, ReportsAFolderWhereItCannotKeepParts) {
  std::FILE* output = std::tmpfile();
  ASSERT_NE(output, nullptr);
  MeshStreamWriter writer(MeshFormat::Ply, output, "/nonexistent-isoshade");
  EXPECT_NE(writer.Failure(), "");
  EXPECT_FALSE(writer.Vertex({}, {}));
  // After a failed start, Vertex refuses its input and Finish returns the same message as Failure,
  // so a caller who checks only at the end still learns the cause.
  EXPECT_EQ(writer.Finish(), writer.Failure());
  std::fclose(output);
}

}  // namespace
}  // namespace isoshade
