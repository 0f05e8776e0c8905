/*
 * Runs the command line's functions inside the test process, with string streams in place of
 * standard output and errors, and checks the return code, the text and the files left behind. Code
 * 0 is success, 1 a formula, number, scene or write that failed, and 2 a command line that is
 * refused. Options reach a command either set directly in its struct or through Parse, which also
 * records which of them were given, as overriding a scene requires. Many tests compare two routes
 * to one result, such as a scene file against the same values typed as options, by the bytes of
 * the pictures or by the scenes read back. Tests that write files use a temporary folder of their
 * own, so its entries show whether a refused command left anything.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/read_scene.h"
#include "app/scene_link.h"
#include "app/write_scene.h"
#include "base/messages.h"
#include "cli/animate_command.h"
#include "cli/argument_normalizer.h"
#include "cli/compile_command.h"
#include "cli/decimal_argument.h"
#include "cli/eval_command.h"
#include "cli/gallery_folder.h"
#include "cli/mesh_command.h"
#include "cli/panel_options.h"
#include "cli/png_output_name.h"
#include "cli/render_command.h"
#include "cli/scene_command.h"
#include "cli/sheet_command.h"
#include "formula/default_formula.h"
#include "io/temp_folder.h"

namespace isoshade::cli {
namespace {

namespace fs = std::filesystem;

// Both sides are whole command lines with the program's name first, so the command stands at index
// 1.
struct NormalizeCase {
  std::vector<std::string> in;
  std::vector<std::string> out;
};

class NormalizeArgumentsTest : public testing::TestWithParam<NormalizeCase> {};

// The first list names commands whose texts are positional: a "--" goes in after the command. The
// second names options whose next text is joined to them, with "=" for a long option and with
// nothing between for a short one.
TEST_P(NormalizeArgumentsTest, TextsBeginningWithMinusStayValues) {
  EXPECT_EQ(NormalizeArguments(GetParam().in, {"eval", "compile"}, {"--formula", "-o"}),
            GetParam().out);
}

// In the first row "--" after "eval" makes the formula "-x" and the coordinate "-1" plain values.
// A lone "--help" or "-h" after the command stays an option, "--formula" with nothing after it is
// left as it is, and a "--" already before the command stops any change.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeArgumentsTest,
    testing::Values(NormalizeCase{{"p", "eval", "-x", "-1", "2", "3"},
                                  {"p", "eval", "--", "-x", "-1", "2", "3"}},
                    NormalizeCase{{"p", "compile", "--help"}, {"p", "compile", "--help"}},
                    NormalizeCase{{"p", "compile", "-h"}, {"p", "compile", "-h"}},
                    // "--help" as the formula of a longer command line is a formula.
                    NormalizeCase{{"p", "eval", "--help", "1", "2", "3"},
                                  {"p", "eval", "--", "--help", "1", "2", "3"}},
                    NormalizeCase{{"p", "render", "--formula", "-5*x", "-o", "-out.png"},
                                  {"p", "render", "--formula=-5*x", "-o-out.png"}},
                    NormalizeCase{{"p", "render", "--formula"}, {"p", "render", "--formula"}},
                    // An empty value stays the option's: never the next option.
                    NormalizeCase{{"p", "render", "--alfa", "", "-o", "a.png"},
                                  {"p", "render", "--alfa", "", "-oa.png"}},
                    NormalizeCase{{"p", "--", "eval"}, {"p", "--", "eval"}}));

// The value is compared only when ok is true; the 0 in the failing rows is a filler.
struct DecimalCase {
  const char* text;
  bool ok;
  double value;
};

class DecimalArgumentTest : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalArgumentTest, ReadsPlainFiniteDecimals) {
  // No row expects -99, so a parser that returned true without storing a number would fail the
  // comparison below.
  double value = -99.0;
  EXPECT_EQ(ParseDecimalArgument(GetParam().text, value), GetParam().ok) << GetParam().text;
  if (GetParam().ok) {
    // Exact equality is meant: the text must give the same double as the literal in the row, 0.002
    // for "2e-3" included.
    EXPECT_EQ(value, GetParam().value);
  }
}

// Several refused texts are ones that strtod would take in whole or in part: "inf", "nan", the
// leading space of " 1" and the start of "1x". One plus sign is allowed but not two, and 1e400 is
// beyond the range of a double.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalArgumentTest,
    testing::Values(DecimalCase{"2", true, 2.0}, DecimalCase{"-1.25", true, -1.25},
                    DecimalCase{"+0.5", true, 0.5}, DecimalCase{"2e-3", true, 0.002},
                    DecimalCase{"", false, 0}, DecimalCase{"+", false, 0},
                    DecimalCase{"++1", false, 0}, DecimalCase{"1,5", false, 0},
                    DecimalCase{"1x", false, 0}, DecimalCase{"inf", false, 0},
                    DecimalCase{"nan", false, 0}, DecimalCase{"1e400", false, 0},
                    DecimalCase{" 1", false, 0}));

// Seventeen significant digits are enough to read any double back exactly, hence
// 0.33333333333333331 for 1/3. A formula that fails gives code 1 and the bare message; a
// coordinate that is no number gives code 2 and a message that begins with the program and
// command. Messages are compared byte for byte, so "Chybný výraz" and "Chybny vyraz" are two
// different ones.
TEST(EvalCommand, PrintsSeventeenDigitsOrTheMessage) {
  struct Case {
    const char* formula;
    const char* x;
    int code;
    const char* out;
    const char* err;
  } cases[] = {
      {kDefaultFormula, "2", 0, "-1038\n", ""},
      {"x/3", "1", 0, "0.33333333333333331\n", ""},
      {"ln(x)", "0", 1, "", "Nepřípustný argument logaritmu\n"},
      {"2x", "1", 1, "", "Chybný výraz\n"},
      {"sin(x", "1", 1, "", "Chybny vyraz\n"},
      {"x", "zz", 2, "", "isoshade-cli eval: 'zz' is not a decimal number\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    // y and z stay 3 and 5 in every row; only the formula and x vary.
    EXPECT_EQ(RunEval({c.formula, c.x, "3", "5"}, out, err), c.code) << c.formula;
    EXPECT_EQ(out.str(), c.out) << c.formula;
    EXPECT_EQ(err.str(), c.err) << c.formula;
  }
}

TEST(CompileCommand, PrintsOneItemPerLine) {
  std::ostringstream out, err;
  EXPECT_EQ(RunCompile("2*pi+sin(-x)", out, err), 0);
  // Operands come before their operator: 2 and pi, then "*" for the product, then the items of
  // sin(-x), and last the "+" that adds the two halves. Numbers are marked by "$ " and printed
  // with seventeen digits.
  EXPECT_EQ(out.str(), "$ 2\n$ 3.1415926535897931\n*\nX\n0xC7\n0xC8\n+\n");
  std::ostringstream empty, none;
  // Empty brackets are no error: they compile to no items, so the output is empty and the code
  // still 0.
  EXPECT_EQ(RunCompile("()", empty, none), 0);
  EXPECT_EQ(empty.str(), "");
  std::ostringstream bad, message;
  EXPECT_EQ(RunCompile("1.2.3", bad, message), 1);
  EXPECT_EQ(message.str(), "Chybne cislo\n");
}

// Only the output name and the timings are set, so this also shows that the default options draw a
// picture.
TEST(RenderCommand, WritesThePictureAndCountsTriangles) {
  TempFolder folder;
  RenderOptions options;
  options.Output = folder.File("surface.png");
  options.Timings = true;
  std::ostringstream out, err;
  ASSERT_EQ(RunRender(options, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("triangles "), std::string::npos);
  for (const char* stage : {"read", "compile", "sample", "extract", "draw", "total"}) {
    // The space after the stage's name is part of the search, so a longer name with the same
    // beginning would not pass for it.
    EXPECT_NE(out.str().find(std::string("time ") + stage + " "), std::string::npos) << stage;
  }
  std::ifstream png(options.Output, std::ios::binary);
  char signature[8] = {};
  png.read(signature, 8);
  // A PNG file starts with one byte that is not text, followed by the letters "PNG", so the
  // comparison begins at the second byte.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  // The picture must be the folder's sole entry: a temporary file left beside it would fail here.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"surface.png"});
}

// A field is kept as text until the run, so the decimal comma is found by RunRender and gives code
// 1. The message adds the option's name and the text that was refused.
TEST(RenderCommand, MessageWritesNoFile) {
  TempFolder folder;
  RenderOptions options;
  options.Output = folder.File("surface.png");
  options.Panel.Fields.EditDefX1 = "1,5";
  std::ostringstream out, err;
  EXPECT_EQ(RunRender(options, out, err), 1);
  EXPECT_EQ(err.str(), "Chybne cislo (--def-x1 '1,5')\n");
  EXPECT_TRUE(folder.Entries().empty());
}

// The missing y2 gives y the same extent as x: -1 + (1 - (-2)) = 2, written with two decimals.
// RunRender stores it in the options it was passed, which is why the test can read it there
// afterwards.
TEST(RenderCommand, DerivesY2FromTheOtherBoundsUnlessGiven) {
  TempFolder folder;
  RenderOptions derived;
  derived.Output = folder.File("a.png");
  derived.Panel.Fields.EditX1 = "-2";
  derived.Panel.Fields.EditX2 = "1";
  derived.Panel.Fields.EditY1 = "-1";
  std::ostringstream out, err;
  ASSERT_EQ(RunRender(derived, out, err), 0) << err.str();
  EXPECT_EQ(derived.Panel.Fields.EditY2, "2.00");

  RenderOptions given = derived;
  given.Panel.Fields.EditY2 = "7";
  // The flag has to be set by hand because the fields are filled without Parse. The text alone
  // does not count as given, and y2 would be derived over the 7.
  given.Panel.Y2Given = true;
  ASSERT_EQ(RunRender(given, out, err), 0) << err.str();
  EXPECT_EQ(given.Panel.Fields.EditY2, "7");

  // With x1 equal to x2 the window has no width, and the run ends with the division message and
  // code 1 before any picture is reported.
  RenderOptions equal;
  equal.Output = folder.File("b.png");
  equal.Panel.Fields.EditX1 = "0";
  equal.Panel.Fields.EditX2 = "0";
  std::ostringstream none, message;
  EXPECT_EQ(RunRender(equal, none, message), 1);
  EXPECT_EQ(message.str(), "Floating point division by zero.\n");
}

TEST(RenderCommand, UnwritablePlacesGiveAnErrorAndNoFile) {
  TempFolder folder;
  // File("") is the folder's path with its closing "/"; dropping the last character leaves the
  // path of the folder itself.
  const std::string folderItself = folder.File("").substr(0, folder.File("").size() - 1);
  // Three ways for a write to fail: a parent folder that does not exist, a device that opens but
  // reports no space on each write, and a path that is a folder. These have no ".png" ending and
  // still get as far as writing, so the code is 1 and not 2.
  for (const std::string& path :
       {folder.File("missing/sub/x.png"), std::string("/dev/full"), folderItself}) {
    RenderOptions options;
    options.Output = path;
    // Five points keep the drawing small, as only the write matters here.
    options.Panel.Fields.EditNodalPoints = "5";
    std::ostringstream out, err;
    EXPECT_EQ(RunRender(options, out, err), 1) << path;
    EXPECT_NE(err.str().find("cannot write"), std::string::npos) << err.str();
  }
  // Written with its "/", the folder is no file name at all: bad usage.
  RenderOptions slash;
  slash.Output = folderItself + "/";
  std::ostringstream out, err;
  EXPECT_EQ(RunRender(slash, out, err), 2);
  EXPECT_EQ(err.str(), NotPngMessage("render", slash.Output) + "\n");
  EXPECT_TRUE(folder.Entries().empty());
}

// The format follows the extension in either case, as "s.STL" shows. An unknown extension is bad
// usage with code 2, while a formula that fails during sampling gives code 1.
TEST(MeshCommand, WritesEachFormatAndReportsCounts) {
  TempFolder folder;
  for (const char* name : {"s.obj", "s.STL", "s.ply"}) {
    MeshOptions options;
    options.Output = folder.File(name);
    options.Panel.Fields.EditRov = "x^2+y^2+z^2-1";
    std::ostringstream out, err;
    ASSERT_EQ(RunMesh(options, out, err), 0) << err.str();
    // rfind with position 0 can match only at the start, so this asks that the report begins with
    // the triangle count.
    EXPECT_EQ(out.str().rfind("triangles ", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("\nvertices "), std::string::npos);
    EXPECT_GT(fs::file_size(options.Output), 1000u);
  }
  MeshOptions wrong;
  wrong.Output = folder.File("s.txt");
  std::ostringstream out, err;
  EXPECT_EQ(RunMesh(wrong, out, err), 2);
  MeshOptions failing;
  failing.Output = folder.File("f.obj");
  // ln(x) has no value where x is zero or less, so the run fails after its options were accepted.
  failing.Panel.Fields.EditRov = "ln(x)";
  EXPECT_EQ(RunMesh(failing, out, err), 1);
  // Only the three meshes of the loop remain: neither the refused name nor the failed formula left
  // a file.
  EXPECT_EQ(folder.Entries().size(), 3u);
}

// A file that cannot be opened gives an empty string, so two missing files would compare equal.
// Assert that the commands succeeded before comparing their files.
std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Parses a command line for one command as the program does (without the
// program's name), so that the options know whether they were given.
template <typename Options>
void Parse(CLI::App& app, Options& options, void (*add)(CLI::App&, Options&),
           std::vector<std::string> args) {
  // The options are bound to the app by reference and filled during parse, so they have to outlive
  // it. A command line that does not parse throws and so fails the test.
  add(app, options);
  // The overload of CLI::App::parse that takes a vector reads it from the back, so the first
  // argument must be the last element.
  std::reverse(args.begin(), args.end());
  app.parse(args);
}

// A small scene with a colour and a view of its own.
Scene SmallScene() {
  // The window is -2..2 both ways, and y2 is stated although it is also what would be derived.
  // Tests that change x1 count on these bounds, so changing them changes the y2 expected there.
  Scene scene;
  scene.Name = "small";
  scene.Fields.EditRov = "x^2+y^2+z^2-1";
  scene.Fields.EditNodalPoints = "15";
  scene.Fields.EditAlfa = "40";
  scene.Fields.EditX1 = "-2";
  scene.Fields.EditX2 = "2";
  scene.Fields.EditY1 = "-2";
  scene.Fields.EditY2 = "2";
  scene.Color = Rgb{200, 30, 40};
  return scene;
}

// RunRender reads the scene into the options and keeps the values given beside it, here alfa 10
// over the file's 40. Equal bytes then show that formula, grid, window and colour all arrived.
TEST(SceneOption, FileGivesTheFieldsAndOptionsBesideItOverride) {
  TempFolder folder;
  const std::string scenePath = folder.File("small.toml");
  // WriteSceneFile returns its error message, so an empty string means the file was written.
  ASSERT_EQ(WriteSceneFile(SmallScene(), scenePath), "");

  CLI::App fromScene;
  RenderOptions sceneOptions;
  Parse(fromScene, sceneOptions, &AddRenderOptions,
        {"--scene", scenePath, "--alfa", "10", "-o", folder.File("scene.png")});
  std::ostringstream out, err;
  ASSERT_EQ(RunRender(sceneOptions, out, err), 0) << err.str();

  // The same fields typed as options.
  CLI::App typed;
  RenderOptions typedOptions;
  Parse(typed, typedOptions, &AddRenderOptions,
        {"--formula", "x^2+y^2+z^2-1", "--points", "15", "--alfa", "10", "--x1", "-2", "--x2", "2",
         "--y1", "-2", "--y2", "2", "--color", "200,30,40", "-o", folder.File("typed.png")});
  ASSERT_EQ(RunRender(typedOptions, out, err), 0) << err.str();
  EXPECT_EQ(FileBytes(folder.File("scene.png")), FileBytes(folder.File("typed.png")));

  // An x1 given beside the scene makes y2 follow, as typing it would.
  CLI::App widened;
  RenderOptions widenedOptions;
  Parse(widened, widenedOptions, &AddRenderOptions,
        {"--scene", scenePath, "--x1", "-3", "-o", folder.File("wide.png")});
  ASSERT_EQ(RunRender(widenedOptions, out, err), 0) << err.str();
  // The scene states y2 as 2, but a given x1 has it derived again: -2 + (2 - (-3)) = 3.
  EXPECT_EQ(widenedOptions.Panel.Fields.EditY2, "3.00");

  // mesh takes the scene's formula and grid.
  CLI::App mesh;
  MeshOptions meshOptions;
  Parse(mesh, meshOptions, &AddMeshOptions, {"--scene", scenePath, "-o", folder.File("s.obj")});
  ASSERT_EQ(RunMesh(meshOptions, out, err), 0) << err.str();
  // The 15 comes from the scene file, which shows that RunMesh also stores the scene's fields in
  // the options it was passed.
  EXPECT_EQ(meshOptions.Panel.Fields.EditNodalPoints, "15");
}

// SmallScene with a parameter in its formula and every picture option.
Scene ParameterPictureScene() {
  // K is 3 here, and the tests override it with 1, so a lost override shows in the picture. The
  // picture options are texts, as in the file, and are read only when a command runs.
  Scene scene = SmallScene();
  scene.Fields.EditRov = "x^2+y^2+k*z^2-1";
  scene.Fields.EditParamK = "3";
  scene.Fields.ParamRanges[0] = {"1", "4"};
  scene.Picture.Depth = true;
  scene.Picture.BackColor = Rgb{0, 200, 90};
  scene.Picture.TwoSided = true;
  scene.Picture.Ambient = "25";
  scene.Picture.Size = "200x120";
  scene.Picture.Smooth = "2";
  return scene;
}

// The two streams are shared by all runs of this test and keep growing, so a message is looked for
// with find and not compared whole.
TEST(SceneOption, ParametersAndPictureOptionsComeFromTheFileUnlessGiven) {
  TempFolder folder;
  const std::string scenePath = folder.File("options.toml");
  ASSERT_EQ(WriteSceneFile(ParameterPictureScene(), scenePath), "");
  std::ostringstream out, err;

  CLI::App fromScene;
  RenderOptions sceneOptions;
  Parse(fromScene, sceneOptions, &AddRenderOptions,
        {"--scene", scenePath, "-o", folder.File("scene.png")});
  ASSERT_EQ(RunRender(sceneOptions, out, err), 0) << err.str();
  CLI::App typed;
  RenderOptions typedOptions;
  // The scene's TwoSided and its parameter range have no counterpart among these arguments, so
  // equal bytes also require that neither changes what render draws.
  Parse(typed, typedOptions, &AddRenderOptions,
        {"--formula",
         "x^2+y^2+k*z^2-1",
         "--k",
         "3",
         "--points",
         "15",
         "--alfa",
         "40",
         "--x1",
         "-2",
         "--x2",
         "2",
         "--y1",
         "-2",
         "--y2",
         "2",
         "--color",
         "200,30,40",
         "--depth",
         "--back-color",
         "0,200,90",
         "--ambient",
         "25",
         "--size",
         "200x120",
         "--smooth",
         "2",
         "-o",
         folder.File("typed.png")});
  ASSERT_EQ(RunRender(typedOptions, out, err), 0) << err.str();
  EXPECT_EQ(FileBytes(folder.File("scene.png")), FileBytes(folder.File("typed.png")));

  // Options beside the file override its values, one by one.
  CLI::App overridden;
  RenderOptions overriddenOptions;
  // Depth and ambient are left out on purpose: they must keep the file's values while the four
  // picture and parameter options given here replace theirs.
  Parse(overridden, overriddenOptions, &AddRenderOptions,
        {"--scene", scenePath, "--k", "1", "--size", "90", "--smooth", "1", "--back-color", "9,9,9",
         "-o", folder.File("over.png")});
  ASSERT_EQ(RunRender(overriddenOptions, out, err), 0) << err.str();
  const PictureFields& over = overriddenOptions.Picture.Fields;
  EXPECT_EQ(overriddenOptions.Panel.Fields.EditParamK, "1");
  EXPECT_TRUE(over.Depth);
  EXPECT_EQ(over.Ambient, "25");
  EXPECT_EQ(over.Size, "90");
  EXPECT_EQ(over.Smooth, "1");
  // The extra brackets keep the macro from splitting the colour at its commas.
  EXPECT_EQ(over.BackColor, (Rgb{9, 9, 9}));

  // A picture text of the file that does not read stops render with the
  // option's message, and no file.
  Scene badSize = ParameterPictureScene();
  badSize.Picture.Size = "15";
  ASSERT_EQ(WriteSceneFile(badSize, folder.File("bad-size.toml")), "");
  RenderOptions bad;
  // The scene file is set without Parse, so no option counts as given and the file's size "15" is
  // the one checked.
  bad.Panel.SceneFile = folder.File("bad-size.toml");
  bad.Output = folder.File("bad.png");
  EXPECT_EQ(RunRender(bad, out, err), 1);
  EXPECT_NE(err.str().find("Size must be"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(bad.Output));

  // scene writes the picture options given, and keeps the file's ranges.
  CLI::App sceneApp;
  SceneOptions rewrite;
  const std::string rewritten = folder.File("rewritten.toml");
  // "--two-sided=false" switches off a flag that the file has on, so a flag given as false must
  // differ from a flag not given.
  Parse(sceneApp, rewrite, &AddSceneOptions,
        {"--scene", scenePath, "--smooth", "3", "--two-sided=false", "-o", rewritten});
  ASSERT_EQ(RunScene(rewrite, out, err), 0) << err.str();
  Scene read;
  ASSERT_EQ(ReadSceneFile(rewritten, read).Message, "");
  Scene expected = ParameterPictureScene();
  expected.Picture.Smooth = "3";
  expected.Picture.TwoSided = false;
  // Comparing the written form of both scenes covers everything that form holds, the parameter
  // ranges too, without naming each field.
  EXPECT_EQ(SceneText(read), SceneText(expected));

  // animate draws its frames with the file's parameters and options: the
  // first frame of a sweep of K is the render picture at K = 1.
  CLI::App animateApp;
  AnimateOptions animate;
  // The closing "/" asks for a folder of numbered frames instead of one animated file; the first
  // frame is number 1.
  const std::string frames = folder.File("frames") + "/";
  Parse(animateApp, animate, &AddAnimateOptions,
        {"--scene", scenePath, "--param", "K", "--from", "1", "--to", "4", "--frames", "2", "-o",
         frames});
  ASSERT_EQ(RunAnimate(animate, out, err), 0) << err.str();
  CLI::App atOne;
  RenderOptions atOneOptions;
  Parse(atOne, atOneOptions, &AddRenderOptions,
        {"--scene", scenePath, "--k", "1", "-o", folder.File("k1.png")});
  ASSERT_EQ(RunRender(atOneOptions, out, err), 0) << err.str();
  // The sweep starts at K = 1 while the file says 3, so equal bytes show that the swept value
  // replaces the file's and that the picture options still apply.
  EXPECT_EQ(FileBytes(frames + "frame_00001.png"), FileBytes(folder.File("k1.png")));
}

TEST(SceneOption, BadSceneFileStopsBeforeAnyOutput) {
  TempFolder folder;
  const std::string scenePath = folder.File("bad.toml");
  // The stream is a temporary and closes at the end of this statement, so the text is on disk
  // before the command reads it. The unknown key stands on the second line, hence ":2:" in the
  // message.
  std::ofstream(scenePath) << "format = 1\nzoom = \"2\"\n";
  RenderOptions render;
  render.Panel.SceneFile = scenePath;
  render.Output = folder.File("x.png");
  std::ostringstream out, err;
  EXPECT_EQ(RunRender(render, out, err), 1);
  EXPECT_EQ(err.str(), "isoshade-cli render: " + scenePath + ":2: unknown key 'zoom'\n");
  MeshOptions mesh;
  mesh.Panel.SceneFile = folder.File("missing.toml");
  mesh.Output = folder.File("x.obj");
  EXPECT_EQ(RunMesh(mesh, out, err), 1);
  // Neither the bad scene nor the missing one may leave a picture or mesh: only the scene file
  // itself remains.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"bad.toml"});
}

// A picture option of the scene's that does not read is named by the file
// and its key; given on the command line, by the option.
TEST(SceneOption, BadPictureTextIsNamedByTheSceneKeyOrTheOption) {
  TempFolder folder;
  const std::string scenePath = folder.File("big.toml");
  std::ofstream(scenePath) << "format = 1\n[picture]\nsize = \"16001\"\nsmooth = \"9\"\n";
  // The file has two bad values, and the size is checked before the smoothing. With nothing given
  // the file's 16001 is named by its key; 9000 is still too large but is named by its option; a
  // good size of 200 lets the check go on to the file's smooth "9".
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{},
       "isoshade-cli render: " + scenePath +
           ": key 'picture.size': '16001': " + std::string(msg::kBadPictureSize) + "\n"},
      {{"--size", "9000"}, std::string(msg::kBadPictureSize) + " (--size '9000')\n"},
      {{"--size", "200"},
       "isoshade-cli render: " + scenePath +
           ": key 'picture.smooth': '9': " + std::string(msg::kBadSmooth) + "\n"},
  };
  // A new app and new options for each row keep what was given in one row from counting in the
  // next.
  for (const auto& [given, message] : cases) {
    std::vector<std::string> arguments = {"--scene", scenePath, "-o", folder.File("x.png")};
    arguments.insert(arguments.end(), given.begin(), given.end());
    CLI::App app;
    RenderOptions options;
    Parse(app, options, &AddRenderOptions, arguments);
    std::ostringstream out, err;
    EXPECT_EQ(RunRender(options, out, err), 1);
    EXPECT_EQ(err.str(), message);
  }
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"big.toml"});
}

// Every command with --scene, beside each of its own switches, reads the
// file before anything else: a missing or bad one is refused with the
// reader's message and no output. (The streamed mesh is in
// streamed_mesh_test.cpp.)
TEST(SceneOption, EveryCommandRefusesAMissingOrBadSceneWithEachOfItsSwitches) {
  TempFolder folder;
  const std::string bad = folder.File("bad.toml");
  std::ofstream(bad) << "format = 1\nzoom = \"2\"\n";
  // This file is never created; only its path is used.
  const std::string missing = folder.File("missing.toml");
  using Command =
      std::function<int(const std::string& scene, std::ostream& out, std::ostream& err)>;
  const auto render = [&](std::string output, bool timings, const char* size) -> Command {
    // The parameters are captured by copy because the returned function runs after this call has
    // ended. The folder is captured by reference and lives to the end of the test.
    return [&folder, output, timings, size](const std::string& scene, std::ostream& out,
                                            std::ostream& err) {
      RenderOptions options;
      options.Panel.SceneFile = scene;
      // "-" stands for standard output and must stay as it is; put into the folder's path it would
      // name a file.
      options.Output = output == "-" ? output : folder.File(output);
      options.Timings = timings;
      if (size != nullptr) options.Picture.Fields.Size = size;
      return RunRender(options, out, err);
    };
  };
  const auto animate = [&](bool turn, const char* output) -> Command {
    return [&folder, turn, output](const std::string& scene, std::ostream& out, std::ostream& err) {
      AnimateOptions options;
      options.Panel.SceneFile = scene;
      options.Turn = turn;
      // A turn needs no sweep, so a parameter and its bounds are set only for the other kind of
      // animation.
      if (!turn) {
        options.Param = "K";
        options.From = "0";
        options.To = "1";
      }
      options.Frames = 2;
      options.Output = folder.File(output);
      return RunAnimate(options, out, err);
    };
  };
  const Command scene = [&folder](const std::string& file, std::ostream& out, std::ostream& err) {
    CLI::App app;
    SceneOptions options;
    // This one goes through Parse so that the name and the flag count as given beside the scene.
    Parse(app, options, &AddSceneOptions,
          {"--scene", file, "--name", "n", "--two-sided", "-o", folder.File("s.toml")});
    return RunScene(options, out, err);
  };
  const Command mesh = [&folder](const std::string& file, std::ostream& out, std::ostream& err) {
    MeshOptions options;
    options.Panel.SceneFile = file;
    options.Panel.Fields.EditNodalPoints = "9";
    options.Output = folder.File("m.obj");
    return RunMesh(options, out, err);
  };
  const struct {
    const char* Name;
    Command Run;
  } cases[] = {
      {"render", render("r.png", false, nullptr)},
      {"render", render("-", false, nullptr)},
      {"render", render("r.png", true, "80x40")},
      {"animate", animate(true, "a.gif")},
      {"animate", animate(false, "frames/")},
      {"scene", scene},
      {"mesh", mesh},
  };
  for (const auto& c : cases) {
    for (const std::string& file : {missing, bad}) {
      SCOPED_TRACE(std::string(c.Name) + " " + file);
      std::ostringstream out, err, reader;
      MeshOptions points;
      points.Panel.SceneFile = file;
      points.Output = folder.File("p.stl");
      // The expected text is taken from a mesh run on the same file: its prefix is cut off and
      // each command must print the remainder after its own. The assertion comes first because
      // without a message there would be no prefix to cut.
      ASSERT_EQ(RunMesh(points, out, reader), 1);
      const std::string message = reader.str().substr(std::string("isoshade-cli mesh: ").size());
      EXPECT_EQ(c.Run(file, out, err), 1);
      EXPECT_EQ(err.str(), "isoshade-cli " + std::string(c.Name) + ": " + message);
      EXPECT_EQ(out.str(), "");
    }
  }
  // The count takes in folders too, so "frames/" must not have been created either.
  EXPECT_EQ(folder.Count(), 1u);  // bad.toml alone
}

// Expected values start from the panel's defaults and change only where an option was given or a
// value follows from one. The scene is judged after being read back, so writing and reading are
// tested together.
TEST(SceneCommand, WritesTheGivenFieldsWithDefaultsForTheRest) {
  TempFolder folder;
  CLI::App app;
  SceneOptions options;
  const std::string path = folder.File("new.toml");
  Parse(app, options, &AddSceneOptions,
        {"--formula", "x^2+y^2+z^2-1", "--x1", "-2", "--color", "1,2,3", "--name", "Ball",
         "--description", "A ball.\n", "-o", path});
  std::ostringstream out, err;
  ASSERT_EQ(RunScene(options, out, err), 0) << err.str();
  Scene read;
  ASSERT_EQ(ReadSceneFile(path, read).Message, "");
  PanelFields expected = DefaultPanelFields();
  expected.EditRov = "x^2+y^2+z^2-1";
  expected.EditX1 = "-2";
  expected.EditY2 = "2.00";  // follows x1 as on the panel
  // Going through the fields by number compares each panel field, and a field added to the panel
  // is covered without a change here.
  for (int i = 0; i < kPanelFieldCount; ++i) {
    const auto field = static_cast<PanelField>(i);
    EXPECT_EQ(FieldText(read.Fields, field), FieldText(expected, field)) << PanelFieldName(field);
  }
  EXPECT_EQ(read.Color, (Rgb{1, 2, 3}));
  EXPECT_EQ(read.Name, "Ball");
  EXPECT_EQ(read.Description, "A ball.\n");

  // From a scene, with one field changed: the rest is the scene's.
  CLI::App again;
  SceneOptions edit;
  const std::string edited = folder.File("edited.toml");
  // The second scene starts from the file just written, so formula and name must survive one more
  // round of reading and writing.
  Parse(again, edit, &AddSceneOptions, {"--scene", path, "--points", "40", "-o", edited});
  ASSERT_EQ(RunScene(edit, out, err), 0) << err.str();
  expected.EditNodalPoints = "40";
  Scene editedScene;
  ASSERT_EQ(ReadSceneFile(edited, editedScene).Message, "");
  EXPECT_EQ(editedScene.Fields.EditNodalPoints, "40");
  EXPECT_EQ(editedScene.Fields.EditRov, "x^2+y^2+z^2-1");
  EXPECT_EQ(editedScene.Name, "Ball");

  // A scene has to be written under a scene file's extension: ".txt" is bad usage, and no file
  // appears.
  SceneOptions wrong;
  wrong.Output = folder.File("scene.txt");
  EXPECT_EQ(RunScene(wrong, out, err), 2);
  EXPECT_FALSE(fs::exists(wrong.Output));
}

// link prints the fragment of the scene that scene would write with the
// same options, which reads back as that scene; a --scene file that cannot
// be read and a bad colour are refused as scene refuses them.
TEST(LinkCommand, PrintsTheFragmentOfTheSceneThatSceneWrites) {
  TempFolder folder;
  const std::vector<std::string> given = {"--formula", "x^2+y^2+z^2-1", "--x1", "-2",
                                          "--exact",   "--name",        "Ball"};
  CLI::App sceneApp;
  SceneOptions sceneOptions;
  std::vector<std::string> withOutput = given;
  // The output name is added for scene alone; link prints its result and gets the arguments
  // without it.
  withOutput.insert(withOutput.end(), {"-o", folder.File("ball.toml")});
  Parse(sceneApp, sceneOptions, &AddSceneOptions, withOutput);
  std::ostringstream out, err;
  ASSERT_EQ(RunScene(sceneOptions, out, err), 0) << err.str();
  Scene written;
  ASSERT_EQ(ReadSceneFile(folder.File("ball.toml"), written).Message, "");

  CLI::App linkApp;
  SceneOptions linkOptions;
  Parse(linkApp, linkOptions, &AddLinkOptions, given);
  ASSERT_EQ(RunLink(linkOptions, out, err), 0) << err.str();
  const std::string link = out.str();
  ASSERT_FALSE(link.empty());
  EXPECT_EQ(link.back(), '\n');
  // The fragment starts with the name, then the fields. "^" is escaped as %5E while "+" stays, so
  // the reader must not turn "+" into a space; the comparison of the two scenes below would show
  // it.
  EXPECT_EQ(link.rfind("#name=Ball&formula=x%5E2+y%5E2+z%5E2-1&x1=-2&", 0), 0u) << link;
  Scene linked;
  // The closing newline belongs to the printed line and not to the link, so it is cut off before
  // reading.
  ASSERT_EQ(ReadSceneLink(link.substr(0, link.size() - 1), linked).Message, "");
  EXPECT_TRUE(linked == written);

  // A scene that cannot be read gives code 1; a colour with 300, above the 255 a component can
  // hold, gives code 2. Both leave standard output empty, so nothing could be taken for a link.
  for (const auto& [arguments, code] :
       {std::pair<std::vector<std::string>, int>{{"--scene", folder.File("missing.toml")}, 1},
        std::pair<std::vector<std::string>, int>{{"--color", "300,0,0"}, 2}}) {
    CLI::App app;
    SceneOptions options;
    Parse(app, options, &AddLinkOptions, arguments);
    std::ostringstream quiet, errors;
    EXPECT_EQ(RunLink(options, quiet, errors), code) << arguments[0];
    EXPECT_EQ(quiet.str(), "");
    EXPECT_EQ(errors.str().rfind("isoshade-cli link: ", 0), 0u) << errors.str();
  }
}

// link --short prints the short form for a gallery scene, named by its
// file, by a copy with the same bytes, or by its name; without --short, or
// for a file of one's own named like a gallery scene, the long form.
TEST(LinkCommand, ShortFormOnlyWhenAskedAndOnlyForAGalleryScene) {
  // Whether a file is a gallery scene is decided by its bytes and not by its name or meaning: the
  // exact copy gets the short form, while the one with an added newline gets the long form
  // although it holds the same scene.
  TempFolder folder;
  const std::string torus = (GalleryFolder() / "torus.toml").string();
  std::ifstream file(torus, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(bytes.empty()) << torus;
  const std::string copy = folder.File("torus.toml");
  std::ofstream(copy, std::ios::binary) << bytes;
  fs::create_directory(folder.File("own"));
  const std::string own = folder.File("own/torus.toml");
  std::ofstream(own, std::ios::binary) << bytes << "\n";  // other bytes, the same scene
  Scene scene;
  // The expected long forms are built from the gallery file itself, once unchanged and once with
  // alfa 30, so editing that scene does not break this test.
  ASSERT_EQ(ReadSceneText(bytes, "torus.toml", scene).Message, "");
  const std::string longForm = SceneLink(scene) + "\n";
  scene.Fields.EditAlfa = "30";
  const std::string longTurned = SceneLink(scene) + "\n";
  // In the short form a changed field is added after the scene's name, as "&alfa=30". The rows
  // also put --short before and after --scene, as the order must not matter.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--scene", torus}, longForm},
      {{"--scene", torus, "--short"}, "#scene=torus\n"},
      {{"--short", "--scene", torus, "--alfa", "30"}, "#scene=torus&alfa=30\n"},
      {{"--short", "--scene", copy}, "#scene=torus\n"},
      {{"--short", "--scene", "torus", "--alfa", "30"}, "#scene=torus&alfa=30\n"},
      {{"--short", "--scene", own}, longForm},
      {{"--short", "--scene", own, "--alfa", "30"}, longTurned},
  };
  auto link = [](const std::vector<std::string>& arguments) {
    CLI::App app;
    SceneOptions options;
    Parse(app, options, &AddLinkOptions, arguments);
    std::ostringstream out, err;
    EXPECT_EQ(RunLink(options, out, err), 0) << err.str();
    return out.str();
  };
  for (const auto& [arguments, expected] : cases) EXPECT_EQ(link(arguments), expected);
  // No scene file: --short changes nothing.
  EXPECT_EQ(link({"--short", "--formula", "x"}), link({"--formula", "x"}));
}

// A picture that is not square: scene and link write the window that
// render fits to the picture, so the written scene and the link's scene
// draw what render draws with the same options. A y2 the options state is
// written and drawn as stated.
TEST(SceneCommand, APictureThatIsNotSquareDrawsWhatRenderDraws) {
  TempFolder folder;
  // The rows cover wide and tall pictures, a window with its own bounds, and a y2 that is stated
  // and must not be fitted.
  const std::vector<std::vector<std::string>> cases = {
      {"--size", "800x600"},
      {"--size", "300x500", "--depth"},
      {"--size", "640x480", "--x1", "-1", "--x2", "2", "--y1", "-0.5", "--points", "31"},
      {"--size", "200x120", "--exact"},
      {"--size", "800x600", "--y2", "0.75"},
  };
  for (const std::vector<std::string>& given : cases) {
    // Names the row by its size and, where there is one, the next argument; the first row has only
    // two.
    SCOPED_TRACE(given[1] + " " + (given.size() > 2 ? given[2] : ""));
    std::ostringstream out, err;
    std::vector<std::string> arguments = given;
    arguments.insert(arguments.end(), {"-o", folder.File("scene.toml")});
    CLI::App sceneApp;
    SceneOptions sceneOptions;
    Parse(sceneApp, sceneOptions, &AddSceneOptions, arguments);
    ASSERT_EQ(RunScene(sceneOptions, out, err), 0) << err.str();

    arguments = given;
    arguments.insert(arguments.end(), {"-o", folder.File("direct.png")});
    CLI::App direct;
    RenderOptions directOptions;
    Parse(direct, directOptions, &AddRenderOptions, arguments);
    ASSERT_EQ(RunRender(directOptions, out, err), 0) << err.str();
    CLI::App fromScene;
    RenderOptions sceneRender;
    // No size is given here: it has to come from the scene file, together with the window.
    Parse(fromScene, sceneRender, &AddRenderOptions,
          {"--scene", folder.File("scene.toml"), "-o", folder.File("scene.png")});
    ASSERT_EQ(RunRender(sceneRender, out, err), 0) << err.str();
    // Written as a plain truth so that a failure prints the short text below and not the bytes of
    // two pictures.
    EXPECT_TRUE(FileBytes(folder.File("scene.png")) == FileBytes(folder.File("direct.png")))
        << "the scene's picture is not render's";

    CLI::App linkApp;
    SceneOptions linkOptions;
    Parse(linkApp, linkOptions, &AddLinkOptions, given);
    // The link gets a stream of its own, because the one above already holds the reports of the
    // earlier runs.
    std::ostringstream link;
    ASSERT_EQ(RunLink(linkOptions, link, err), 0) << err.str();
    Scene linked;
    Scene written;
    ASSERT_EQ(ReadSceneLink(link.str().substr(0, link.str().size() - 1), linked).Message, "");
    ASSERT_EQ(ReadSceneFile(folder.File("scene.toml"), written).Message, "");
    EXPECT_TRUE(linked == written) << link.str();
  }
}

TEST(RenderCommand, DashWritesThePngToStandardOutputAndTheReportToErrors) {
  RenderOptions options;
  options.Output = "-";
  options.Panel.Fields.EditNodalPoints = "9";
  std::ostringstream out, err;
  ASSERT_EQ(RunRender(options, out, err), 0) << err.str();
  EXPECT_EQ(out.str().substr(1, 3), "PNG");
  // With the picture on standard output the report must go to the other stream, or its text would
  // end up among the PNG's bytes.
  EXPECT_EQ(err.str().rfind("triangles ", 0), 0u);

  TempFolder folder;
  RenderOptions toFile = options;
  toFile.Output = folder.File("same.png");
  std::ostringstream fileOut;
  ASSERT_EQ(RunRender(toFile, fileOut, err), 0);
  // The same options written to a file must give exactly the bytes sent to standard output, so
  // nothing was added to them on the way.
  EXPECT_EQ(FileBytes(toFile.Output), out.str());

  RenderOptions terminal = options;
  // Picture bytes are not sent to a terminal: the run is refused as bad usage and writes nothing
  // to standard output.
  terminal.StandardOutputIsTerminal = true;
  std::ostringstream none, message;
  EXPECT_EQ(RunRender(terminal, none, message), 2);
  EXPECT_EQ(none.str(), "");
}

TEST(RenderCommand, RefusesANameWithAnotherExtension) {
  TempFolder folder;
  // Only the last extension counts, so "x.png.txt" is refused, and a shortened ".pn" is not taken
  // for ".png".
  for (const char* name : {"x.jpg", "x.png.txt", "x.pn"}) {
    RenderOptions options;
    options.Output = folder.File(name);
    std::ostringstream out, err;
    EXPECT_EQ(RunRender(options, out, err), 2) << name;
    EXPECT_EQ(err.str(),
              "isoshade-cli render: the picture is written as PNG; the file name must end in "
              ".png: '" +
                  options.Output + "'\n");
  }
  EXPECT_TRUE(folder.Entries().empty());
  RenderOptions upper;
  // Capitals are accepted, so the comparison of the extension ignores case.
  upper.Output = folder.File("X.PNG");
  upper.Panel.Fields.EditNodalPoints = "5";
  std::ostringstream out, err;
  EXPECT_EQ(RunRender(upper, out, err), 0) << err.str();
}

// sheet keeps render's rule for its output name, and checks it before any
// scene is read or drawn.
TEST(SheetCommand, RefusesANameWithAnotherExtensionBeforeDrawing) {
  TempFolder folder;
  const std::string small = folder.File("small.toml");
  ASSERT_EQ(WriteSceneFile(SmallScene(), small), "");
  for (const char* name : {"x.jpg", "x.png.txt", "x.pn"}) {
    SheetOptions options;
    // The second scene does not exist. Had the scenes been read first, the error would be about
    // that file and not about the output's name.
    options.Scenes = {small, folder.File("missing.toml")};
    options.Output = folder.File(name);
    std::ostringstream sheetOut, sheetErr;
    EXPECT_EQ(RunSheet(options, sheetOut, sheetErr), 2) << name;
    EXPECT_EQ(sheetErr.str(),
              "isoshade-cli sheet: the picture is written as PNG; the file name must end in "
              ".png: '" +
                  options.Output + "'\n");
    EXPECT_EQ(sheetOut.str(), "");
  }
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"small.toml"});
  SheetOptions upper;
  // The same scene may appear twice and counts as two.
  upper.Scenes = {small, small};
  upper.Output = folder.File("X.PNG");
  std::ostringstream sheetOut, sheetErr;
  ASSERT_EQ(RunSheet(upper, sheetOut, sheetErr), 0) << sheetErr.str();
  EXPECT_EQ(sheetOut.str(), "scenes 2\n");
  EXPECT_EQ(FileBytes(upper.Output).substr(1, 3), "PNG");
}

TEST(MeshCommand, SaysHowManyDegenerateTrianglesWereDropped) {
  TempFolder folder;
  MeshOptions options;
  options.Output = folder.File("s.obj");
  options.Panel.Fields.EditRov = "x^2+y^2+z^2-1";
  // Sixty-one points over -1.2..1.2 are 60 steps of 0.04, so the sphere's point (1, 0, 0) falls on
  // a node, 55 steps from the low end in x and 30 in y and z.
  options.Panel.Fields.EditNodalPoints = "61";
  for (PanelField low : {PanelField::EditDefX1, PanelField::EditDefY1, PanelField::EditDefZ1}) {
    FieldText(options.Panel.Fields, low) = "-1.2";
    // Each upper bound comes right after its lower bound in PanelField, so adding 1 gives its
    // partner; the order of that enum must be kept. FieldText returns a reference, so assigning to
    // it sets the field.
    FieldText(options.Panel.Fields, static_cast<PanelField>(static_cast<int>(low) + 1)) = "1.2";
  }
  std::ostringstream out, err;
  ASSERT_EQ(RunMesh(options, out, err), 0) << err.str();
  // On this grid the sphere passes through lattice points, where the
  // corners of small triangles meet.
  const std::string text = out.str();
  // The newline before the word asks for a line that begins with "dropped", and the assertion
  // stops the test if there is none.
  const std::size_t dropped = text.find("\ndropped ");
  ASSERT_NE(dropped, std::string::npos) << text;
  // The ending is 22 characters long with its leading space and newline. Being last in the text,
  // it also shows that nothing is printed after the count of dropped triangles.
  EXPECT_EQ(text.substr(text.size() - 22), " degenerate triangles\n");
}

}  // namespace
}  // namespace isoshade::cli
