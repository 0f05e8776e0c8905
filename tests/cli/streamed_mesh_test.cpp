// mesh --resolution: the bad resolutions, the file equal to --points where
// the lattices agree, skipping that changes nothing, and no file left by a
// message or a folder that cannot be written.
#include "cli/streamed_mesh.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/mesh_command.h"
#include "temp_folder.h"

namespace isoshade::cli {
namespace {

namespace fs = std::filesystem;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct MeshRun {
  int Status;
  std::string Out;
  std::string Err;
};

MeshRun Mesh(const std::string& output, const std::string& formula, const char* points,
             const char* resolution, bool noSkip = false, bool stats = false) {
  MeshOptions options;
  options.Output = output;
  options.Panel.Fields.EditRov = formula;
  if (points != nullptr) options.Panel.Fields.EditNodalPoints = points;
  if (resolution != nullptr) {
    options.Resolution = resolution;
    options.ResolutionGiven = true;
  }
  options.NoSkip = noSkip;
  options.Stats = stats;
  std::ostringstream out, err;
  const int status = RunMesh(options, out, err);
  return {status, out.str(), err.str()};
}

const char* const kDefault = "-5*(x^2*y+x^2*z+y^2*x+y^2*z+z^2*x+z^2*y)+2*(x*y+x*z+y*z)";

TEST(StreamedMesh, RefusesBadResolutionsWithoutWritingAFile) {
  TempFolder folder;
  for (const char* text : {"0", "1", "4002", "abc", "1e9", "", "-5", "101.0", " 101", "99999"}) {
    SCOPED_TRACE(text);
    const MeshRun run = Mesh(folder.File("m.stl"), kDefault, nullptr, text);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("--resolution must be a whole number from 2 to 4001"), std::string::npos)
        << run.Err;
    EXPECT_EQ(run.Out, "");
  }
  EXPECT_EQ(folder.Count(), 0u);
  int resolution = 0;
  EXPECT_TRUE(ParseResolution("2", resolution) && resolution == 2);
  EXPECT_TRUE(ParseResolution("4001", resolution) && resolution == 4001);
}

TEST(StreamedMesh, EqualsPointsWhereTheLatticesAgreeInEveryFormat) {
  TempFolder folder;
  for (const char* extension : {".stl", ".ply", ".obj"}) {
    SCOPED_TRACE(extension);
    const std::string points = folder.File(std::string("points") + extension);
    const std::string streamed = folder.File(std::string("streamed") + extension);
    const std::string dense = folder.File(std::string("dense") + extension);
    const MeshRun a = Mesh(points, kDefault, "101", nullptr);
    const MeshRun b = Mesh(streamed, kDefault, nullptr, "101");
    const MeshRun c = Mesh(dense, kDefault, nullptr, "101", true);
    ASSERT_EQ(a.Status, 0) << a.Err;
    ASSERT_EQ(b.Status, 0) << b.Err;
    ASSERT_EQ(c.Status, 0) << c.Err;
    EXPECT_EQ(a.Out, b.Out);
    EXPECT_TRUE(Contents(points) == Contents(streamed));
    EXPECT_TRUE(Contents(dense) == Contents(streamed));
  }
  EXPECT_EQ(folder.Count(), 9u);  // no part files left beside them
}

TEST(StreamedMesh, StatsCountTheLatticeAndTheEvaluations) {
  TempFolder folder;
  const MeshRun run = Mesh(folder.File("m.ply"), kDefault, nullptr, "61", false, true);
  ASSERT_EQ(run.Status, 0) << run.Err;
  std::istringstream lines(run.Out);
  std::string name;
  long long lattice = 0, evaluations = 0, triangles = 0, vertices = 0, memory = 0;
  std::string unit;
  lines >> name >> lattice >> name >> evaluations >> name >> triangles >> name >> vertices;
  lines >> name >> name >> memory >> unit;
  EXPECT_EQ(lattice, 61LL * 61 * 61);
  EXPECT_GT(evaluations, 0);
  EXPECT_LT(evaluations, lattice);
  EXPECT_GT(triangles, vertices);
  EXPECT_GT(memory, 0);
  EXPECT_EQ(unit, "MB");
}

TEST(StreamedMesh, MessagesAndUnwritableFoldersLeaveNoFile) {
  TempFolder folder;
  const MeshRun failing = Mesh(folder.File("f.stl"), "ln(0.7-z)+x^2+y^2-0.5", nullptr, "301");
  EXPECT_EQ(failing.Status, 1);
  EXPECT_EQ(failing.Err, "Nepřípustný argument logaritmu\n");
  const MeshRun overflow = Mesh(folder.File("o.ply"), "exp(1000*z)-2+x", nullptr, "201");
  EXPECT_EQ(overflow.Status, 1);
  EXPECT_EQ(overflow.Err, "Floating point overflow.\n");
  const MeshRun box = Mesh(folder.File("b.obj"), kDefault, nullptr, "101");
  EXPECT_EQ(box.Status, 0);
  EXPECT_EQ(folder.Count(), 1u);

  std::ofstream(folder.File("plain.txt")) << "a file, not a folder";
  const MeshRun notFolder = Mesh(folder.File("plain.txt") + "/m.stl", kDefault, nullptr, "51");
  EXPECT_EQ(notFolder.Status, 1);
  EXPECT_EQ(notFolder.Err.rfind("isoshade-cli mesh: cannot write '", 0), 0u) << notFolder.Err;
  const MeshRun missing = Mesh("/nonexistent-isoshade/m.ply", kDefault, nullptr, "51");
  EXPECT_EQ(missing.Status, 1);
  EXPECT_EQ(folder.Count(), 2u);

  const MeshRun extension = Mesh(folder.File("m.txt"), kDefault, nullptr, "51");
  EXPECT_EQ(extension.Status, 2);
  const MeshRun alone = Mesh(folder.File("m.stl"), kDefault, nullptr, nullptr, true);
  EXPECT_EQ(alone.Status, 2);
  EXPECT_NE(alone.Err.find("need --resolution"), std::string::npos);
  EXPECT_EQ(folder.Count(), 2u);
}

}  // namespace
}  // namespace isoshade::cli
