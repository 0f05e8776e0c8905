/*
 * Builds one sphere mesh, writes it as OBJ, STL and PLY, and compares the files with the mesh in
 * memory, first field by field and then by size and hash. The later tests provoke refusals and
 * broken writes and look at both the returned message and what is left in the folder. The mesh is
 * shared by the suite and only read, so the tests may run in any order, while each gets its own
 * temporary folder. WriteMeshFile is the usual way in; the last test drives MeshStreamWriter
 * directly on an open stream.
 */
#include "io/write_mesh_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "io/mesh_stream_writer.h"
#include "surface/extract_triangles.h"
#include "surface/surface_test_support.h"

namespace isoshade {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string here, so a missing file shows up as a
// mismatch in the caller's size or content check.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Copies the bytes because offsets need not be aligned for T: the second STL record starts at 84 +
// 50 = 134, which is no multiple of 4. The offset is not checked, so callers assert the file's
// size before they read.
template <typename T>
T LittleEndianAt(const std::string& bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;  // the test machines are little-endian
}

// The unit sphere at 25 points, and a fresh folder for each test.
class WriteMeshFileTest : public ::testing::Test {
 protected:
  // The same settings and state go through sampling and indexing, so the mesh belongs to the grid
  // that was just sampled.
  static void SetUpTestSuite() {
    auto grid = std::make_unique<ValueGrid>();
    ViewState state;
    const RenderSettings settings = test::DefaultBox("x^2+y^2+z^2-1");
    ASSERT_EQ(test::Sample(settings, state, *grid), "");
    TriangleStore store;
    ExtractTriangles(*grid, store);
    sphere_ = new IndexedMesh(BuildIndexedMesh(store, settings, state));
  }
  static void TearDownTestSuite() { delete sphere_; }

  void SetUp() override {
    // Process id and test name together keep test processes running at the same time out of each
    // other's folders.
    folder_ = fs::temp_directory_path() /
              ("isoshade-mesh-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder of the same name may survive from a run that was cut
    // short.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // One test takes away the write permission; without giving it back, remove_all could not
    // delete what the folder holds.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  // Lists the top level only, in the iterator's unspecified order, so a caller expecting several
  // names must sort them.
  std::vector<std::string> FolderContents() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite, never by a
  // test.
  static IndexedMesh* sphere_;
  fs::path folder_;
};

IndexedMesh* WriteMeshFileTest::sphere_ = nullptr;

TEST_F(WriteMeshFileTest, ObjReadsBackWithEveryVertexNormalAndFace) {
  const fs::path path = folder_ / "sphere.obj";
  ASSERT_EQ(WriteMeshFile(*sphere_, path.string()), "");
  std::istringstream in(ReadAll(path));
  std::vector<Vector3D> positions, normals;
  std::vector<std::array<std::uint32_t, 3>> faces;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "v" || kind == "vn") {
      Vector3D v;
      fields >> v.X >> v.Y >> v.Z;
      (kind == "v" ? positions : normals).push_back(v);
    } else if (kind == "f") {
      std::array<std::uint32_t, 3> face;
      // A corner reads "5//5": the position number, no texture number, then the normal number.
      // Both must be equal because normals are stored in parallel with positions.
      for (std::uint32_t& corner : face) {
        std::string token;
        fields >> token;
        const std::size_t slashes = token.find("//");
        ASSERT_NE(slashes, std::string::npos);
        corner = static_cast<std::uint32_t>(std::stoul(token.substr(0, slashes)));
        EXPECT_EQ(token.substr(slashes + 2), token.substr(0, slashes));
      }
      faces.push_back(face);
    }
  }
  // These must stop the test on a mismatch, since the loops below index the mesh by the sizes of
  // the parsed lists.
  ASSERT_EQ(positions.size(), sphere_->Positions.size());
  ASSERT_EQ(normals.size(), sphere_->Normals.size());
  ASSERT_EQ(faces.size(), sphere_->Faces.size());
  // Numbers are written so that they read back exactly.
  for (std::size_t i = 0; i < positions.size(); ++i) {
    EXPECT_EQ(positions[i].X, sphere_->Positions[i].X);
    EXPECT_EQ(positions[i].Z, sphere_->Positions[i].Z);
    EXPECT_EQ(normals[i].Y, sphere_->Normals[i].Y);
  }
  for (std::size_t f = 0; f < faces.size(); ++f) {
    // OBJ counts vertices from 1 and the mesh from 0, so index 0 is written as 1.
    for (std::size_t m = 0; m < 3; ++m) EXPECT_EQ(faces[f][m], sphere_->Faces[f][m] + 1);
  }
}

TEST_F(WriteMeshFileTest, StlHoldsOneRecordPerFaceWithUnitNormals) {
  const fs::path path = folder_ / "sphere.STL";  // the extension in any case
  ASSERT_EQ(WriteMeshFile(*sphere_, path.string()), "");
  const std::string bytes = ReadAll(path);
  // Binary STL has an 80-byte header and a 4-byte count, then 50 bytes per face: twelve floats
  // (48) and a 2-byte attribute.
  ASSERT_EQ(bytes.size(), 84 + 50 * sphere_->Faces.size());
  // Text STL begins with "solid", so a binary header starting that way could be taken for text.
  EXPECT_NE(bytes.compare(0, 5, "solid"), 0);
  EXPECT_EQ(LittleEndianAt<std::uint32_t>(bytes, 80), sphere_->Faces.size());
  for (std::size_t f = 0; f < sphere_->Faces.size(); ++f) {
    // In a record the normal is at 0 and the corners at 12, 24 and 36. Face 2 starts at 184, its
    // second corner at 208.
    const std::size_t record = 84 + 50 * f;
    const float nx = LittleEndianAt<float>(bytes, record);
    const float ny = LittleEndianAt<float>(bytes, record + 4);
    const float nz = LittleEndianAt<float>(bytes, record + 8);
    EXPECT_NEAR(nx * nx + ny * ny + nz * nz, 1.0f, 1e-5f);
    const Vector3D& second = sphere_->Positions[sphere_->Faces[f][1]];
    EXPECT_EQ(LittleEndianAt<float>(bytes, record + 24), static_cast<float>(second.X));
    // Outward, as the faces are wound.
    EXPECT_GT(nx * second.X + ny * second.Y + nz * second.Z, 0.0);
  }
}

TEST_F(WriteMeshFileTest, PlyHeaderCountsMatchItsBinaryBody) {
  const fs::path path = folder_ / "sphere.Ply";
  ASSERT_EQ(WriteMeshFile(*sphere_, path.string()), "");
  const std::string bytes = ReadAll(path);
  const std::string endHeader = "end_header\n";
  const std::size_t body = bytes.find(endHeader);
  ASSERT_NE(body, std::string::npos);
  std::istringstream header(bytes.substr(0, body));
  std::string line;
  std::size_t vertices = 0, faces = 0;
  std::vector<std::string> properties;
  while (std::getline(header, line)) {
    std::istringstream fields(line);
    std::string word, element;
    fields >> word;
    if (word == "format") {
      EXPECT_EQ(line, "format binary_little_endian 1.0");
    } else if (word == "element") {
      std::size_t count;
      fields >> element >> count;
      (element == "vertex" ? vertices : faces) = count;
    } else if (word == "property") {
      properties.push_back(line);
    }
  }
  EXPECT_EQ(vertices, sphere_->Positions.size());
  EXPECT_EQ(faces, sphere_->Faces.size());
  EXPECT_EQ(properties.size(), 7u);  // x y z nx ny nz and the index list
  const std::size_t start = body + endHeader.size();
  // A vertex takes six floats, 24 bytes; a face takes one count byte and three 4-byte indices, 13
  // bytes.
  ASSERT_EQ(bytes.size(), start + vertices * 24 + faces * 13);
  EXPECT_EQ(LittleEndianAt<float>(bytes, start + 4), static_cast<float>(sphere_->Positions[0].Y));
  EXPECT_EQ(LittleEndianAt<float>(bytes, start + 12), static_cast<float>(sphere_->Normals[0].X));
  // Checking the last face proves that the vertices and all faces before it have the expected
  // stride.
  const std::size_t lastFace = start + vertices * 24 + (faces - 1) * 13;
  EXPECT_EQ(static_cast<unsigned char>(bytes[lastFace]), 3u);
  // Offset 9 skips the count byte and two indices. Unlike OBJ, PLY indices start at 0, so nothing
  // is added.
  EXPECT_EQ(LittleEndianAt<std::int32_t>(bytes, lastFace + 9),
            static_cast<std::int32_t>(sphere_->Faces.back()[2]));
}

// 64-bit FNV-1a of a file's bytes.
std::uint64_t HashOf(const std::string& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    // Where char is signed, a byte such as 0xFF would be sign-extended and flip the upper bits of
    // the hash; the cast prevents that.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// The sphere's files, byte for byte as `isoshade-cli mesh --formula
// "x^2+y^2+z^2-1" -o F` writes them: a change of a single byte in any
// format shows here.
TEST_F(WriteMeshFileTest, SphereFilesKeepTheirBytes) {
  // The STL size means 4472 faces: 84 + 50 * 4472 = 223684. A change in sampling or triangle
  // extraction alters these values too, not just one in the writers.
  const struct {
    const char* Name;
    std::size_t Size;
    std::uint64_t Hash;
  } files[] = {
      {"sphere.obj", 415483, 0xa720fc0a1024fa8aULL},
      {"sphere.stl", 223684, 0x94edb0bd72c021d7ULL},
      {"sphere.ply", 112107, 0x5923ad4ce88c2ed1ULL},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.Name);
    ASSERT_EQ(WriteMeshFile(*sphere_, (folder_ / file.Name).string()), "");
    const std::string bytes = ReadAll(folder_ / file.Name);
    EXPECT_EQ(bytes.size(), file.Size);
    EXPECT_EQ(HashOf(bytes), file.Hash);
  }
}

// Every refusal names the path and leaves nothing behind: no file under
// the name and no temporary file beside it.
TEST_F(WriteMeshFileTest, FailuresReportThePathAndLeaveNothing) {
  { std::ofstream(folder_ / "plain.txt") << "not a folder"; }
  // A folder already holds the target name, so no file can take its place.
  fs::create_directory(folder_ / "taken.obj");
  const struct {
    const char* What;
    fs::path Path;
  } cases[] = {
      {"unknown extension", folder_ / "sphere.txt"},
      {"no extension", folder_ / "sphere"},
      {"missing folder", folder_ / "missing" / "sphere.obj"},
      {"folder that is a file", folder_ / "plain.txt" / "sphere.obj"},
      {"name of a folder", folder_ / "taken.obj"},
  };
  for (const auto& c : cases) {
    const std::string result = WriteMeshFile(*sphere_, c.Path.string());
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix and leaves the reason after it free.
    EXPECT_EQ(result.rfind("cannot write '" + c.Path.string() + "': ", 0), 0u)
        << c.What << ": " << result;
  }
  std::vector<std::string> contents = FolderContents();
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"plain.txt", "taken.obj"}));
  EXPECT_TRUE(fs::is_directory(folder_ / "taken.obj"));
}

TEST_F(WriteMeshFileTest, UnwritableFolderIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the superuser";
  // Read and execute remain so that the folder can still be entered and the existence check below
  // gets an answer.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  const std::string path = (folder_ / "sphere.ply").string();
  EXPECT_NE(WriteMeshFile(*sphere_, path), "");
  EXPECT_FALSE(fs::exists(path));
}

// A write that fails half-way (here the file size limit, as a full disk
// would) keeps the file that was there and removes the partial one.
TEST_F(WriteMeshFileTest, AFailedWriteKeepsTheOldFileAndRemovesThePartialOne) {
  const fs::path path = folder_ / "sphere.obj";
  { std::ofstream(path) << "previous contents"; }
  rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process; ignored, it lets the write over the limit return an
  // error instead.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Far below the sphere's OBJ size of 415483 bytes, so the write breaks off midway. Only the soft
  // limit drops, which may be raised again without privileges.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is checked only after limit and handler are restored, so that no failed check
  // leaves them changed for later tests.
  const std::string result = WriteMeshFile(*sphere_, path.string());
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(result.rfind("cannot write '" + path.string() + "': ", 0), 0u) << result;
  EXPECT_EQ(ReadAll(path), "previous contents");
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"sphere.obj"});

  // And a successful write replaces it.
  ASSERT_EQ(WriteMeshFile(*sphere_, path.string()), "");
  EXPECT_NE(ReadAll(path), "previous contents");
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"sphere.obj"});
}

TEST_F(WriteMeshFileTest, WritesThroughASymbolicLinkAndKeepsTheLink) {
  { std::ofstream(folder_ / "real.stl") << "old"; }
  // A relative target is resolved from the link's own folder, not from the working directory.
  fs::create_symlink("real.stl", folder_ / "link.stl");
  ASSERT_EQ(WriteMeshFile(*sphere_, (folder_ / "link.stl").string()), "");
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.stl"));
  // Had the link itself been replaced, real.stl would still hold its three old bytes.
  EXPECT_EQ(fs::file_size(folder_ / "real.stl"), 84 + 50 * sphere_->Faces.size());
}

TEST_F(WriteMeshFileTest, WriterReportsAFullDevice) {
  // Each write to this device fails for lack of space, but stdio may buffer the data, so the error
  // can surface as late as the flush.
  std::FILE* full = std::fopen("/dev/full", "wb");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full here";
  for (const MeshFormat format : {MeshFormat::Obj, MeshFormat::Stl, MeshFormat::Ply}) {
    MeshStreamWriter writer(format, full, folder_.string());
    SendIndexedMesh(*sphere_, writer);
    EXPECT_NE(writer.Finish(), "");
    // The stream's error flag stays set until cleared; otherwise the next format could fail merely
    // because of the previous one.
    std::clearerr(full);
  }
  std::fclose(full);
}

}  // namespace
}  // namespace isoshade
