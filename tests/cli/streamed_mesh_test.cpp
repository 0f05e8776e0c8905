// mesh --resolution: the bad resolutions, the file equal to --points where
// the lattices agree, skipping that changes nothing, no file left by a
// message or a folder that cannot be written, and a scene file read for
// every switch of the streamed export.
#include "cli/streamed_mesh.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/scene.h"
#include "app/write_scene.h"
#include "cli/mesh_command.h"
#include "formula/default_formula.h"
#include "io/temp_folder.h"

namespace isoshade::cli {
namespace {

namespace fs = std::filesystem;

// Reads in binary, so the bytes come back without newline translation. A file that cannot be
// opened gives an empty string, and two of those compare equal, so the tests assert the exit
// status before they compare contents.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What one call of RunMesh leaves behind: the exit status and the full text of both streams.
struct MeshRun {
  int Status;
  std::string Out;
  std::string Err;
};

// A null points or resolution means the option was not given and its default stays. An empty
// resolution is not null, so it counts as given and reaches the check of the text.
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
  // Set even when there is no resolution, which lets a test ask for the combination that the
  // command refuses.
  options.NoSkip = noSkip;
  options.Stats = stats;
  std::ostringstream out, err;
  const int status = RunMesh(options, out, err);
  return {status, out.str(), err.str()};
}

TEST(StreamedMesh, RefusesBadResolutionsWithoutWritingAFile) {
  TempFolder folder;
  // "101" itself is accepted in the next test, so "101.0" and " 101" show that neither a decimal
  // point nor a leading space is allowed.
  for (const char* text : {"0", "1", "4002", "abc", "1e9", "", "-5", "101.0", " 101", "99999"}) {
    SCOPED_TRACE(text);
    const MeshRun run = Mesh(folder.File("m.stl"), kDefaultFormula, nullptr, text);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("--resolution must be a whole number from 2 to 4001"), std::string::npos)
        << run.Err;
    EXPECT_EQ(run.Out, "");
  }
  EXPECT_EQ(folder.Count(), 0u);
  // The two limits are parsed directly, which checks that they are accepted without building a
  // mesh of 4001 points along each axis.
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
    // Three runs of one surface: a goes through --points, b is streamed with skipping, and c is
    // streamed without it. Comparing b with both others covers the lattice and the skipping
    // separately.
    const MeshRun a = Mesh(points, kDefaultFormula, "101", nullptr);
    const MeshRun b = Mesh(streamed, kDefaultFormula, nullptr, "101");
    const MeshRun c = Mesh(dense, kDefaultFormula, nullptr, "101", true);
    ASSERT_EQ(a.Status, 0) << a.Err;
    ASSERT_EQ(b.Status, 0) << b.Err;
    ASSERT_EQ(c.Status, 0) << c.Err;
    EXPECT_EQ(a.Out, b.Out);
    // Compared inside EXPECT_TRUE so that a difference does not print two whole mesh files.
    EXPECT_TRUE(Contents(points) == Contents(streamed));
    EXPECT_TRUE(Contents(dense) == Contents(streamed));
  }
  EXPECT_EQ(folder.Count(), 9u);  // no part files left beside them
}

TEST(StreamedMesh, StatsCountTheLatticeAndTheEvaluations) {
  TempFolder folder;
  const MeshRun run = Mesh(folder.File("m.ply"), kDefaultFormula, nullptr, "61", false, true);
  ASSERT_EQ(run.Status, 0) << run.Err;
  std::istringstream lines(run.Out);
  std::string name;
  long long lattice = 0, evaluations = 0, triangles = 0, vertices = 0, memory = 0;
  std::string unit;
  // The report is read by position: four pairs of a one-word label and a number, then a label of
  // two words, a number and its unit. Changing the order or the wording of the report means
  // changing these reads.
  lines >> name >> lattice >> name >> evaluations >> name >> triangles >> name >> vertices;
  lines >> name >> name >> memory >> unit;
  // 61 points along each of three axes, 226981 in all.
  EXPECT_EQ(lattice, 61LL * 61 * 61);
  EXPECT_GT(evaluations, 0);
  // Fewer evaluations than lattice points shows that part of the lattice was skipped.
  EXPECT_LT(evaluations, lattice);
  // Holds only when triangles share their vertices; written separately, each triangle would bring
  // three of its own.
  EXPECT_GT(triangles, vertices);
  EXPECT_GT(memory, 0);
  EXPECT_EQ(unit, "MB");
}

TEST(StreamedMesh, MessagesAndUnwritableFoldersLeaveNoFile) {
  TempFolder folder;
  // The logarithm loses its value once z reaches 0.7, so the formula fails in one part of the box
  // and not everywhere.
  const MeshRun failing = Mesh(folder.File("f.stl"), "ln(0.7-z)+x^2+y^2-0.5", nullptr, "301");
  EXPECT_EQ(failing.Status, 1);
  EXPECT_EQ(failing.Err, "Nepřípustný argument logaritmu\n");
  // exp leaves the range of a double when its argument passes about 709.8, here for z just above
  // 0.7.
  const MeshRun overflow = Mesh(folder.File("o.ply"), "exp(1000*z)-2+x", nullptr, "201");
  EXPECT_EQ(overflow.Status, 1);
  EXPECT_EQ(overflow.Err, "Floating point overflow.\n");
  const MeshRun box = Mesh(folder.File("b.obj"), kDefaultFormula, nullptr, "101");
  EXPECT_EQ(box.Status, 0);
  // The one file is b.obj, so the two failed runs left neither a mesh nor a partial file.
  EXPECT_EQ(folder.Count(), 1u);

  // The temporary stream closes at the end of this statement, so the file exists before it is used
  // as if it were a folder. It also raises the expected count to 2.
  std::ofstream(folder.File("plain.txt")) << "a file, not a folder";
  const MeshRun notFolder =
      Mesh(folder.File("plain.txt") + "/m.stl", kDefaultFormula, nullptr, "51");
  EXPECT_EQ(notFolder.Status, 1);
  EXPECT_EQ(notFolder.Err.rfind("isoshade-cli mesh: cannot write '", 0), 0u) << notFolder.Err;
  const MeshRun missing = Mesh("/nonexistent-isoshade/m.ply", kDefaultFormula, nullptr, "51");
  EXPECT_EQ(missing.Status, 1);
  EXPECT_EQ(folder.Count(), 2u);

  // An unknown extension and a switch without --resolution are usage errors with status 2, unlike
  // the failures above, which end with 1.
  const MeshRun extension = Mesh(folder.File("m.txt"), kDefaultFormula, nullptr, "51");
  EXPECT_EQ(extension.Status, 2);
  const MeshRun alone = Mesh(folder.File("m.stl"), kDefaultFormula, nullptr, nullptr, true);
  EXPECT_EQ(alone.Status, 2);
  EXPECT_NE(alone.Err.find("need --resolution"), std::string::npos);
  EXPECT_EQ(folder.Count(), 2u);
}

// A scene whose fields differ from the defaults in every way the export
// uses: formula, parameter and a box that is not the default cube.
Scene TorusScene() {
  Scene scene;
  scene.Name = "torus";
  // A torus around the z axis: k = 0.7 is the radius of the ring and 0.09 the square of the tube's
  // radius 0.3. It reaches 1.0 in x and y and 0.3 in z, so the box below encloses it.
  scene.Fields.EditRov = "(x^2+y^2+z^2+k^2-0.09)^2-4*k^2*(x^2+y^2)";
  scene.Fields.EditParamK = "0.7";
  scene.Fields.EditDefX1 = "-1.2";
  scene.Fields.EditDefX2 = "1.2";
  scene.Fields.EditDefY1 = "-1.2";
  scene.Fields.EditDefY2 = "1.2";
  scene.Fields.EditDefZ1 = "-0.4";
  scene.Fields.EditDefZ2 = "0.4";
  return scene;
}

// One switch of the streamed export, beside --resolution.
struct StreamedSwitch {
  // Becomes the last part of the test's name, where GoogleTest allows only letters, digits and
  // underscores.
  const char* Name;
  bool NoSkip = false;
  bool Refine = false;
  bool Stats = false;
};

// GoogleTest finds this by argument type and prints the name of the switch in its messages instead
// of the raw bytes.
void PrintTo(const StreamedSwitch& flag, std::ostream* out) { *out << flag.Name; }

class StreamedMeshScene : public testing::TestWithParam<StreamedSwitch> {
 protected:
  // Runs the streamed export with the switch under test. The fields replace the panel's as a
  // whole, and an empty scene name stands for no scene file.
  MeshRun Run(const std::string& output, const std::string& scene, const PanelFields& fields) {
    MeshOptions options;
    options.Output = output;
    options.Panel.Fields = fields;
    options.Panel.SceneFile = scene;
    options.Resolution = "41";
    options.ResolutionGiven = true;
    options.NoSkip = GetParam().NoSkip;
    options.Refine = GetParam().Refine;
    options.Stats = GetParam().Stats;
    std::ostringstream out, err;
    const int status = RunMesh(options, out, err);
    return {status, out.str(), err.str()};
  }
};

// Everything but the peak memory, which belongs to the process.
std::string WithoutPeakMemory(const std::string& report) {
  // Cuts from the label through the end of its line. Reports without that line, from runs without
  // Stats, come back unchanged.
  const std::size_t at = report.find("peak memory ");
  if (at == std::string::npos) return report;
  return report.substr(0, at) + report.substr(report.find('\n', at) + 1);
}

TEST_P(StreamedMeshScene, UsesTheSceneOrRefusesItAsThePointsExportDoes) {
  TempFolder folder;
  const std::string scene = folder.File("torus.toml");
  ASSERT_EQ(WriteSceneFile(TorusScene(), scene), "");
  // The same torus arrives twice, once from the scene file over default fields and once as typed
  // fields, and must give the same report and bytes.
  const MeshRun fromScene = Run(folder.File("scene.ply"), scene, DefaultPanelFields());
  const MeshRun typed = Run(folder.File("typed.ply"), "", TorusScene().Fields);
  ASSERT_EQ(fromScene.Status, 0) << fromScene.Err;
  ASSERT_EQ(typed.Status, 0) << typed.Err;
  EXPECT_EQ(WithoutPeakMemory(fromScene.Out), WithoutPeakMemory(typed.Out));
  EXPECT_TRUE(Contents(folder.File("scene.ply")) == Contents(folder.File("typed.ply")));
  // Without this the comparison above would also pass if both runs ignored their input and meshed
  // the default surface.
  const MeshRun defaults = Run(folder.File("defaults.ply"), "", DefaultPanelFields());
  ASSERT_EQ(defaults.Status, 0) << defaults.Err;
  EXPECT_FALSE(Contents(folder.File("defaults.ply")) == Contents(folder.File("scene.ply")));

  const std::string bad = folder.File("bad.toml");
  std::ofstream(bad) << "format = 1\nzoom = \"2\"\n";
  // One scene file does not exist; the other exists but is refused for its content.
  for (const std::string& refused : {folder.File("missing.toml"), bad}) {
    SCOPED_TRACE(refused);
    // No resolution is set here, so this run goes through the points export, and its message is
    // the reference that the streamed run must repeat exactly.
    MeshOptions points;
    points.Output = folder.File("points.stl");
    points.Panel.SceneFile = refused;
    std::ostringstream pointsOut, pointsErr;
    ASSERT_EQ(RunMesh(points, pointsOut, pointsErr), 1);
    EXPECT_EQ(pointsErr.str().rfind("isoshade-cli mesh: " + refused, 0), 0u) << pointsErr.str();
    const MeshRun run = Run(folder.File("refused.stl"), refused, DefaultPanelFields());
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, pointsErr.str());
    EXPECT_EQ(run.Out, "");
  }
  EXPECT_EQ(folder.Count(), 5u);  // the two scenes and the three meshes
}

// The values after the name are NoSkip, Refine and Stats in that order. The first row leaves all
// three off, and each other row turns on one.
INSTANTIATE_TEST_SUITE_P(EverySwitch, StreamedMeshScene,
                         testing::Values(StreamedSwitch{"resolution"},
                                         StreamedSwitch{"refine", false, true, false},
                                         StreamedSwitch{"stats", false, false, true},
                                         StreamedSwitch{"no_skip", true, false, false}),
                         [](const testing::TestParamInfo<StreamedSwitch>& info) {
                           return std::string(info.param.Name);
                         });

}  // namespace
}  // namespace isoshade::cli
