/*
 * Checks that scene files keep a scene exactly and are refused with precise messages. Scenes go
 * through SceneText to TOML and back through ReadSceneText, then RunScene draws them, and the
 * image bytes are compared with those RunStartPipeline draws from the same fields. The refusal
 * tests fix whole messages and tell two kinds of failure apart: one that leaves the caller's scene
 * untouched, and one tied to a panel field, where the scene is still filled in. Picture option
 * texts are a third case, as they pass the reader and are judged when the scene is run. The
 * fixture at the end repeats the round trip with real files in a temporary folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/picture_fields.h"
#include "app/read_scene.h"
#include "app/run_scene.h"
#include "app/scene_keys.h"
#include "app/write_scene.h"
#include "base/messages.h"

namespace isoshade {
namespace {

namespace fs = std::filesystem;

// Takes a copy of the pixel buffer, so two runs can be compared with one EXPECT_EQ on vectors. It
// covers Stride times Height bytes, which means anything a row holds beyond its visible pixels is
// compared too.
std::vector<std::uint8_t> Picture(const EngineContext& context) {
  const Bitmap24& image = context.Images.Image;
  // The braces hold two pointers, which cannot become byte values, so this picks the vector's
  // iterator-range constructor and not a list of two elements. The cast makes the multiplication
  // run in size_t instead of int.
  return {image.Data(), image.Data() + static_cast<std::size_t>(image.Stride()) * image.Height()};
}

// A scene whose texts hold what a TOML writer must escape.
Scene AwkwardScene() {
  Scene scene;
  // The name mixes a quote, a backslash, a tab and two-byte UTF-8 letters, so one string needs
  // escapes and also bytes that must pass through unchanged.
  scene.Name = "Quotes \" and \\ backslash, tab\t, \xC5\xBElu\xC5\xA5 (UTF-8)";
  // Three quotes in a row would close a TOML multi-line string if written as they are, and a raw
  // 0x01 or a lone carriage return is not allowed in one. The writer has to escape these and still
  // give back the same bytes on reading.
  scene.Description = "Line one\nline \"two\" with \"\"\" three quotes\n\x01 control\r\nend\n";
  // The decimal comma is accepted inside the formula, whereas a number field such as alfa refuses
  // "1,5". The text must come back with its comma, not turned into a point.
  scene.Fields.EditRov = "x^2+y^2+z^2-0,8";
  scene.Fields.EditNodalPoints = "15";
  scene.Fields.EditAlfa = " 40";  // a leading space is part of what was typed
  scene.Fields.EditD = "12.5";
  // Equal to the default "1.5" as a number but not as text, so a writer or reader that normalised
  // numbers would be caught.
  scene.Fields.EditY2 = "1.50";
  scene.Color = Rgb{200, 0, 17};
  return scene;
}

TEST(SceneFileTest, WrittenSceneReadsBackAndDrawsTheSamePicture) {
  const Scene scene = AwkwardScene();
  const std::string text = SceneText(scene);
  ASSERT_FALSE(text.empty());
  Scene read;
  // The second argument is the name that messages begin with. No file called awkward.toml is
  // created here; the text itself is passed in.
  const SceneReadResult result = ReadSceneText(text, "awkward.toml", read);
  ASSERT_EQ(result.Message, "") << text;
  EXPECT_TRUE(read == scene) << text;

  // The scene's picture is the picture of its fields typed into the panel.
  auto typed = std::make_unique<EngineContext>();
  PrepareViewWindow(*typed);
  // RunStartPipeline is given fields and options but no colour, so the scene's colour is set on
  // the view by hand. RunScene receives the whole scene and needs no such step, which is what the
  // byte comparison below confirms.
  typed->View.Surface = Rgb{200, 0, 17};
  ASSERT_EQ(RunStartPipeline(scene.Fields, PictureOptions(), *typed).Message, "");
  auto fromFile = std::make_unique<EngineContext>();
  PrepareViewWindow(*fromFile);
  ASSERT_EQ(RunScene(read, *fromFile).Message, "");
  EXPECT_EQ(Picture(*fromFile), Picture(*typed));
}

TEST(SceneFileTest, DefaultSceneIsWrittenKeyByKeyInTheDocumentedOrder) {
  Scene scene;
  scene.Name = "Default";
  scene.Description = "The surface the panel opens with.\n";
  // Compares the complete text, so a change in key order, blank lines, grouping or default values
  // fails here. The line break right after the opening three quotes is dropped by TOML, so the
  // description reads back as its one line and not with an empty line before it.
  EXPECT_EQ(SceneText(scene),
            "format = 1\n"
            "name = \"Default\"\n"
            "description = \"\"\"\n"
            "The surface the panel opens with.\n"
            "\"\"\"\n"
            "\n"
            "formula = \"-5*(x^2*y+x^2*z+y^2*x+y^2*z+z^2*x+z^2*y)+2*(x*y+x*z+y*z)\"\n"
            "def_x1 = \"-1.1\"\ndef_x2 = \"1.1\"\ndef_y1 = \"-1.1\"\ndef_y2 = \"1.1\"\n"
            "def_z1 = \"-1.1\"\ndef_z2 = \"1.1\"\n"
            "points = \"25\"\nalfa = \"60\"\nbeta = \"25\"\nalfa_light = \"30\"\n"
            "beta_light = \"30\"\ndist = \"15\"\n"
            "x1 = \"-1.5\"\nx2 = \"1.5\"\ny1 = \"-1.5\"\ny2 = \"1.5\"\n"
            "color = [10, 150, 255]\n");
}

// A scene that sweeps two parameters and sets every picture option.
Scene ParameterPictureScene() {
  Scene scene;
  scene.Name = "Torus";
  // The zero set is a torus around the z axis with ring radius k and squared tube radius t. With k
  // = 0.8 and t = 0.25 the ring radius is 0.8 and the tube radius 0.5.
  scene.Fields.EditRov = "sqr(x^2+y^2+z^2+k^2-t)-4*k^2*(x^2+y^2)";
  scene.Fields.EditNodalPoints = "21";
  scene.Fields.EditBeta = "-35";  // from below
  scene.Fields.EditParamK = "0.8";
  // Index 0 is the range of k: these two texts come out as from and to under [parameters.k].
  scene.Fields.ParamRanges[0] = {"0.3", "1.1"};
  // Its range stays at the defaults, which is why the expected text below has from "-1" and to "1"
  // for t although neither is set here.
  scene.Fields.EditParamT = "0.25";  // the value alone differs: the whole table is written
  scene.Picture.Depth = true;
  scene.Picture.TwoSided = true;
  scene.Picture.BackColor = Rgb{0, 200, 90};
  scene.Picture.Ambient = "20";
  scene.Picture.Size = "240x160";
  scene.Picture.Smooth = "2";
  return scene;
}

TEST(SceneFileTest, ParametersAndPictureOptionsAreWrittenReadBackAndDrawTheSamePicture) {
  const Scene scene = ParameterPictureScene();
  const std::string text = SceneText(scene);
  const std::string tail =
      "color = [10, 150, 255]\n"
      "\n[parameters.k]\nvalue = \"0.8\"\nfrom = \"0.3\"\nto = \"1.1\"\n"
      "\n[parameters.t]\nvalue = \"0.25\"\nfrom = \"-1\"\nto = \"1\"\n"
      "\n[picture]\ndepth = true\ntwo_sided = true\nback_color = [0, 200, 90]\n"
      "ambient = \"20\"\nsize = \"240x160\"\nsmooth = \"2\"\n";
  // Guards the subtraction in the next line. The sizes are unsigned, so a text shorter than the
  // tail would wrap to a huge offset and substr would throw instead of giving a readable failure.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
  Scene read;
  const SceneReadResult result = ReadSceneText(text, "torus.toml", read);
  ASSERT_EQ(result.Message, "") << text;
  EXPECT_TRUE(read == scene) << text;

  // The picture is the one of the fields and options typed into the panel
  // (and given to render): Start with the options read from the texts.
  PictureOptions options;
  // RunStartPipeline wants parsed options while a Scene carries them as texts, so they are
  // converted here first. RunScene takes the texts as they are.
  ASSERT_EQ(ReadPictureOptions(scene.Picture, options).Message, "");
  auto typed = std::make_unique<EngineContext>();
  PrepareViewWindow(*typed);
  ASSERT_EQ(RunStartPipeline(scene.Fields, options, *typed).Message, "");
  auto fromFile = std::make_unique<EngineContext>();
  PrepareViewWindow(*fromFile);
  ASSERT_EQ(RunScene(read, *fromFile).Message, "");
  // The finished image has the size that was asked for even with smooth set to "2"; smoothing does
  // not show in the stored width and height.
  EXPECT_EQ(fromFile->Images.Image.Width(), 240);
  EXPECT_EQ(fromFile->Images.Image.Height(), 160);
  EXPECT_EQ(Picture(*fromFile), Picture(*typed));

  // The parameters count: without them the surface is another one.
  Scene plain = read;
  // With k = 0 the formula shrinks to sqr(x^2+y^2+z^2-0.25), which is zero only on a sphere of
  // radius 0.5, so the picture cannot be that of the torus. This shows that the equal pictures
  // above did not come from both runs ignoring the parameters.
  plain.Fields.EditParamK = "0";
  auto other = std::make_unique<EngineContext>();
  PrepareViewWindow(*other);
  RunScene(plain, *other);
  EXPECT_NE(Picture(*other), Picture(*fromFile));

  // A default scene drawn after it in the same context is 500 x 500 again,
  // byte for byte the picture Start draws without options.
  ASSERT_EQ(RunScene(Scene(), *fromFile).Message, "");
  auto plainStart = std::make_unique<EngineContext>();
  PrepareViewWindow(*plainStart);
  ASSERT_EQ(RunStartPipeline(DefaultPanelFields(), PictureOptions(), *plainStart).Message, "");
  EXPECT_EQ(Picture(*fromFile), Picture(*plainStart));
}

TEST(SceneFileTest, PictureTextsAreKeptAsWrittenAndReportedWhenDrawn) {
  // Texts as typed, read where the run reads them: the scene itself reads.
  Scene scene;
  // The x window is 4 wide and a 400x200 picture is half as high as it is wide, so the window must
  // be 2 high: y2 = -1 + 2, shown as "1.00". The size stands after the window keys in the text,
  // yet it still decides y2.
  const SceneReadResult result = ReadSceneText(
      "format = 1\nx1 = \"-2\"\nx2 = \"2\"\ny1 = \"-1\"\n"
      "[picture]\nsize = \"400x200\"\nambient = \" 5\"\n",
      "wide.toml", scene);
  ASSERT_EQ(result.Message, "");
  EXPECT_EQ(scene.Picture.Ambient, " 5");
  // A y2 left out keeps the picture's aspect, as the panel keeps it.
  EXPECT_EQ(scene.Fields.EditY2, "1.00");

  // Each first member is spliced in below the [picture] header as TOML. The last entry holds two
  // lines, because its message concerns size and smooth taken together.
  const std::pair<const char*, std::string_view> malformed[] = {
      {"size = \"500x\"", msg::kBadPictureSize},
      {"ambient = \"101\"", msg::kBadAmbient},
      {"smooth = \"5\"", msg::kBadSmooth},
      {"size = \"8000\"\nsmooth = \"3\"", msg::kDrawnSideTooLarge},
  };
  for (const auto& [line, message] : malformed) {
    Scene bad;
    const std::string text = std::string("format = 1\n[picture]\n") + line + "\n";
    // The reader must accept the text without a message; the refusal has to come from RunScene
    // below, with no triangles made.
    ASSERT_EQ(ReadSceneText(text, "bad.toml", bad).Message, "") << text;
    auto context = std::make_unique<EngineContext>();
    PrepareViewWindow(*context);
    const StartResult run = RunScene(bad, *context);
    EXPECT_EQ(run.Message, message) << text;
    EXPECT_EQ(run.TriangleCount, 0) << text;
  }
}

TEST(SceneFileTest, MalformedParameterValueGivesThePanelMessageForItsField) {
  Scene scene;
  const SceneReadResult result = ReadSceneText(
      "format = 1\nformula = \"x^2+y^2+z^2-k\"\n\n[parameters.k]\nfrom = \"0\"\nvalue = \"1,5\"\n",
      "param.toml", scene);
  EXPECT_TRUE(result.HasField);
  EXPECT_EQ(result.Field, PanelField::EditParamK);
  EXPECT_EQ(result.FieldMessage, msg::kBadNumber);
  EXPECT_EQ(result.Message,
            "param.toml:6: key 'parameters.k.value': '1,5': " + std::string(msg::kBadNumber));
  // The refused text is still stored, and so is the range end beside it, so the scene holds what
  // the file said.
  EXPECT_EQ(scene.Fields.EditParamK, "1,5");
  EXPECT_EQ(scene.Fields.ParamRanges[0].From, "0");
  EXPECT_TRUE(IsSceneTable("parameters"));
  EXPECT_TRUE(IsSceneTable("parameters.t"));
  EXPECT_TRUE(IsSceneTable("picture"));
  EXPECT_FALSE(IsSceneTable("parameters.x"));
}

TEST(SceneFileTest, NonAsciiTextInDoubleQuotesAndCommentsIsRead) {
  Scene scene;
  const SceneReadResult result = ReadSceneText(
      "format = 1 # \xC3\xA9\n"
      "name = \"\xC3\x89"
      "douard \\u00e9 \xF0\x9F\x98\x80\"\n"
      "description = \"\"\"\n\xE2\x80\x94 \\\n   \xC3\xA9\"\"\" # \xE2\x80\x94\n"
      "formula = \"x^2+y^2+z^2-1\" # no \xC2\xA0 here\n",
      "text.toml", scene);
  ASSERT_EQ(result.Message, "");
  EXPECT_EQ(scene.Name,
            "\xC3\x89"
            "douard \xC3\xA9 \xF0\x9F\x98\x80");
  // A line-ending backslash drops the break and the spaces after it.
  EXPECT_EQ(scene.Description, "\xE2\x80\x94 \xC3\xA9");
}

TEST(SceneFileTest, KeysLeftOutTakeThePanelDefaultsAndY2FollowsTheWindow) {
  Scene scene;
  // A value set beforehand, while the expected scene keeps the default name. The comparison
  // therefore proves that a successful read replaces the scene instead of merging into it.
  scene.Name = "old";
  const SceneReadResult result = ReadSceneText(
      "format = 1\nformula = \"x^2+y^2+z^2-1\"\nx1 = \"-2\"\nx2 = \"1\"\ny1 = \"-1\"\n",
      "short.toml", scene);
  ASSERT_EQ(result.Message, "");
  Scene expected;
  expected.Fields.EditRov = "x^2+y^2+z^2-1";
  expected.Fields.EditX1 = "-2";
  expected.Fields.EditX2 = "1";
  expected.Fields.EditY1 = "-1";
  // The x window runs from -2 to 1, so it is 3 wide; the default picture is square, which gives y2
  // = -1 + 3, written with two decimals.
  expected.Fields.EditY2 = "2.00";  // as the panel shows it after x1 is typed
  EXPECT_TRUE(scene == expected);
}

// One refused text. The member what also becomes the test's name, and text is a std::string so
// that it can hold a NUL byte.
struct BadScene {
  const char* what;
  std::string text;
  std::string message;  // the whole message
};

class BadSceneTest : public testing::TestWithParam<BadScene> {};

TEST_P(BadSceneTest, OneMessageNamesFileLineAndKeyAndTheSceneStaysAsItWas) {
  // Starts from a scene far from the defaults, so both a partly stored result and a reset to
  // defaults would show in the last comparison.
  Scene scene = AwkwardScene();
  const SceneReadResult result = ReadSceneText(GetParam().text, "bad.toml", scene);
  EXPECT_EQ(result.Message, GetParam().message);
  // No panel field is attached to these failures. That includes a malformed from or to of a
  // parameter, unlike a malformed value, which is reported for its field and kept in the scene.
  EXPECT_FALSE(result.HasField);
  EXPECT_TRUE(scene == AwkwardScene());
}

// Some cases turn on small details. "later format" has an unknown key too, yet the format is what
// gets reported. "binary" passes a length of 22, since the NUL would otherwise end the literal. In
// the multi-line string case, five quotes close the string: two are its text and three end it, so
// the byte after them lies outside quotes. "huge" adds 21 bytes around the largest allowed size,
// 1048576 + 21 = 1048597, and its message has no line number.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    testing::Values(
        BadScene{"not TOML", "format = 1\nalfa = 30 degrees\n",
                 "bad.toml:2: not a TOML file: Error while parsing key-value pair: expected a "
                 "comment or whitespace, saw 'd'"},
        BadScene{"unknown key", "format = 1\nname = \"x\"\nzoom = \"2\"\n",
                 "bad.toml:3: unknown key 'zoom'"},
        BadScene{"unknown table", "format = 1\n\n[camera]\nfov = \"40\"\n",
                 "bad.toml:3: unknown key 'camera'"},
        BadScene{"number instead of text", "format = 1\npoints = 25\n",
                 "bad.toml:2: key 'points': must be a string in quotes (the text as typed), not "
                 "an integer"},
        BadScene{"table instead of text", "format = 1\n[formula]\n",
                 "bad.toml:2: key 'formula': must be a string in quotes (the text as typed), not "
                 "a table"},
        BadScene{"colour out of range", "format = 1\ncolor = [10, 256, 0]\n",
                 "bad.toml:2: key 'color': must be [R, G, B], three integers from 0 to 255, not "
                 "another array"},
        BadScene{"colour as text", "format = 1\ncolor = \"red\"\n",
                 "bad.toml:2: key 'color': must be [R, G, B], three integers from 0 to 255, not "
                 "a string"},
        BadScene{"no format", "name = \"x\"\nformula = \"x\"\n",
                 "bad.toml:1: key 'format' is missing; a scene file begins with format = 1"},
        BadScene{"later format", "name = \"x\"\nformat = 2\nlens = \"fisheye\"\n",
                 "bad.toml:2: key 'format': format 2 comes from a later isoshade; this one "
                 "reads format 1"},
        BadScene{"format as text", "format = \"1\"\n",
                 "bad.toml:1: key 'format': must be the integer 1"},
        BadScene{"binary", std::string("format = 1\nname = \"a\0b\"\n", 22),
                 "bad.toml:2: not a text file: byte 0x00 is not UTF-8 text"},
        BadScene{"not UTF-8", "format = 1\n\nname = \"caf\xE9\"\n",
                 "bad.toml:3: not a text file: byte 0xE9 is not UTF-8 text"},
        BadScene{"letter outside quotes",
                 "format = 1\nname = \"x\"\n\xC3\x89"
                 "douard = 1\n",
                 "bad.toml:3: not a TOML file: a character outside quotes that is not ASCII"},
        BadScene{"non-ASCII after a multi-line string",
                 "format = 1\ndescription = \"\"\"\n\xC3\x89 \\\"\"\" \"\"\"\"\"\xC2\xA0\n",
                 "bad.toml:3: not a TOML file: a character outside quotes that is not ASCII"},
        BadScene{"non-ASCII in single quotes", "format = 1\n\nname = 'caf\xC3\xA9'\n",
                 "bad.toml:3: not a TOML file: a character that is not ASCII in a single-quoted "
                 "string; put the text between double quotes"},
        BadScene{"backslash before non-ASCII", "format = 1\nname = \"caf\\\xC3\xA9\"\n",
                 "bad.toml:2: not a TOML file: a backslash before a character that is not ASCII"},
        BadScene{"non-ASCII right after a bare value", "format = 1\npoints = 2\"\xC5\xBA\"\n",
                 "bad.toml:2: not a TOML file: Error while parsing decimal integer: expected "
                 "digit, saw '\"'"},
        BadScene{"flag as text", "format = 1\n\n[picture]\ndepth = \"yes\"\n",
                 "bad.toml:4: key 'picture.depth': must be true or false (without quotes), not "
                 "a string"},
        BadScene{"flag as number", "format = 1\npicture = { two_sided = 1 }\n",
                 "bad.toml:2: key 'picture.two_sided': must be true or false (without quotes), "
                 "not an integer"},
        BadScene{"back colour too short", "format = 1\n[picture]\nback_color = [1, 2]\n",
                 "bad.toml:3: key 'picture.back_color': must be [R, G, B], three integers from "
                 "0 to 255, not another array"},
        BadScene{"picture option as number", "format = 1\n[picture]\nsize = 500\n",
                 "bad.toml:3: key 'picture.size': must be a string in quotes (the text as typed), "
                 "not an integer"},
        BadScene{"unknown picture key", "format = 1\n[picture]\ndepth = true\nzoom = \"2\"\n",
                 "bad.toml:4: unknown key 'picture.zoom'"},
        BadScene{"picture not a table", "format = 1\npicture = true\n",
                 "bad.toml:2: key 'picture': must be a table, not a boolean"},
        BadScene{"parameter value as number", "format = 1\n[parameters.k]\nvalue = 0.5\n",
                 "bad.toml:3: key 'parameters.k.value': must be a string in quotes (the text as "
                 "typed), not a floating-point number"},
        BadScene{"unknown parameter", "format = 1\n[parameters.x]\nvalue = \"1\"\n",
                 "bad.toml:2: unknown key 'parameters.x'"},
        BadScene{"unknown parameter key", "format = 1\n[parameters.k]\nstep = \"0.1\"\n",
                 "bad.toml:3: unknown key 'parameters.k.step'"},
        BadScene{"parameter not a table", "format = 1\n[parameters]\nk = \"1\"\n",
                 "bad.toml:3: key 'parameters.k': must be a table, not a string"},
        BadScene{"repeated quoted key", "format = 1\nformula = \"x\"\n\"formula\" = \"y\"\n",
                 "bad.toml:3: not a TOML file: Error while parsing key-value pair: cannot "
                 "redefine existing string 'formula'"},
        BadScene{"repeated key in a table",
                 "format = 1\n[parameters.k]\nvalue = \"1\"\n  'value' = \"2\"\n",
                 "bad.toml:4: not a TOML file: Error while parsing key-value pair: cannot "
                 "redefine existing string 'value'"},
        BadScene{"range that is no number", "format = 1\n[parameters.k]\nfrom = \"nan\"\n",
                 "bad.toml:3: key 'parameters.k.from': 'nan': Chybne cislo"},
        BadScene{"range end with a comma", "format = 1\n[parameters.t]\nto = \"2,5\"\n",
                 "bad.toml:3: key 'parameters.t.to': '2,5': Chybne cislo"},
        BadScene{"huge", "format = 1\nname = \"" + std::string(kMaxSceneFileBytes, 'x') + "\"\n",
                 "bad.toml: too large for a scene file (1048597 bytes; at most 1048576)"}),
    [](const testing::TestParamInfo<BadScene>& info) {
      // GoogleTest accepts only ASCII letters, digits and underscores in these names, so "not
      // TOML" becomes not_TOML. Names must also be unique within the suite, so two descriptions
      // may not differ in punctuation alone. The cast is needed because isalnum is undefined for
      // negative char values.
      std::string name = info.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// The text is put between double quotes without escaping, so a case must not contain a quote or a
// backslash that is meant literally.
struct MalformedField {
  const char* key;
  const char* text;
  PanelField field;
  std::string_view message;
};

class MalformedFieldTest : public testing::TestWithParam<MalformedField> {};

TEST_P(MalformedFieldTest, GivesThePanelMessageForTheFieldAndStillReadsTheScene) {
  const MalformedField& c = GetParam();
  Scene scene;
  const std::string text = std::string("format = 1\nname = \"n\"\n") + c.key + " = \"" + c.text +
                           "\"\ncolor = [1, 2, 3]\n";
  const SceneReadResult result = ReadSceneText(text, "field.toml", scene);
  EXPECT_TRUE(result.HasField);
  EXPECT_EQ(result.Field, c.field);
  EXPECT_EQ(result.FieldMessage, c.message);
  EXPECT_EQ(result.Message, std::string("field.toml:3: key '") + c.key + "': '" + c.text +
                                "': " + std::string(c.message));
  EXPECT_EQ(FieldText(scene.Fields, c.field), c.text);
  EXPECT_EQ(scene.Color, (Rgb{1, 2, 3}));
}

// The same key can fail in different ways: "sin(x" is a bad expression but "1..2" a bad number.
// "1e39" is well formed yet above the largest float, about 3.4e38, so it gets the overflow
// message. No name function is given, so these tests are numbered, which lets a key appear more
// than once.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFieldTest,
    testing::Values(MalformedField{"dist", "abc", PanelField::EditD, msg::kBadNumber},
                    MalformedField{"alfa", "1,5", PanelField::EditAlfa, msg::kBadNumber},
                    MalformedField{"points", "25.5", PanelField::EditNodalPoints, msg::kBadNumber},
                    MalformedField{"def_x1", "1e39", PanelField::EditDefX1, msg::kFloatOverflow},
                    MalformedField{"formula", "sin(x", PanelField::EditRov, msg::kBadExpression},
                    MalformedField{"formula", "1..2", PanelField::EditRov, msg::kBadNumber},
                    // What a decimal-comma locale once wrote into the window's
                    // bounds: refused with the key named, never read in part.
                    MalformedField{"x1", "-2,5", PanelField::EditX1, msg::kBadNumber},
                    MalformedField{"y2",
                                   "1,6000000000000000888178419700125232338905334472656250000.1-",
                                   PanelField::EditY2, msg::kBadNumber}));

// A refused field is quoted as the file spells it: a line break or a NUL
// shows as its escape, and the message stays on one line.
TEST(SceneFileTest, RefusedTextWithControlCharactersIsQuotedByItsEscapes) {
  // The doubled backslashes put escapes, not control characters, into the TOML text. Reading turns
  // them into a real line break, NUL or tab, and the message must turn them back into the same
  // spelling.
  for (const char* spelled : {"x^2+y^2\\n+z^2-1", "x^2\\u0000+y", "1\\t2"}) {
    Scene scene;
    const SceneReadResult result =
        ReadSceneText(std::string("format = 1\nformula = \"") + spelled + "\"\n", "c.toml", scene);
    ASSERT_TRUE(result.HasField) << spelled;
    EXPECT_EQ(result.Message, std::string("c.toml:2: key 'formula': '") + spelled +
                                  "': " + std::string(msg::kBadExpression));
    EXPECT_EQ(result.Message.find('\n'), std::string::npos);
    EXPECT_EQ(result.Message.find('\0'), std::string::npos);
  }
}

// GoogleTest builds a new fixture object for each test, so every test here works in a folder of
// its own that is removed afterwards.
class SceneFilesTest : public testing::Test {
 protected:
  SceneFilesTest() {
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal. The returned pointer refers to this array, and folder_ copies the text
    // before the array goes out of scope.
    char pattern[] = "/tmp/isoshade-scene-test-XXXXXX";
    folder_ = mkdtemp(pattern);
  }
  ~SceneFilesTest() override {
    // The overload that takes an error code reports a failed removal through it, so no filesystem
    // error is thrown from the destructor.
    std::error_code error;
    fs::remove_all(folder_, error);
  }
  fs::path folder_;
};

TEST_F(SceneFilesTest, FileWrittenAtomicallyAndReadBack) {
  const std::string path = (folder_ / "scene.toml").string();
  ASSERT_EQ(WriteSceneFile(AwkwardScene(), path), "");
  Scene read;
  ASSERT_EQ(ReadSceneFile(path, read).Message, "");
  EXPECT_TRUE(read == AwkwardScene());

  // The parent folder does not exist, so the write must fail. Calling rfind with position 0 tests
  // only the beginning of the message, leaving the reason after the colon open.
  const std::string nowhere = (folder_ / "missing" / "scene.toml").string();
  EXPECT_EQ(WriteSceneFile(AwkwardScene(), nowhere).rfind("cannot write '" + nowhere + "': ", 0),
            0u);
  Scene bad = AwkwardScene();
  // The byte 0xFF never occurs in UTF-8. The write is aimed at the path that already holds a good
  // scene, so the checks below can show that a refused write leaves that file in place.
  bad.Fields.EditRov = "x\xFF";
  EXPECT_EQ(WriteSceneFile(bad, path),
            "cannot write '" + path + "': the text of 'formula' is not UTF-8");
  EXPECT_EQ(fs::directory_iterator(folder_)->path().filename(), "scene.toml");  // nothing else
  ASSERT_EQ(ReadSceneFile(path, read).Message, "");  // the earlier file is kept
}

TEST_F(SceneFilesTest, FilesThatCannotBeReadAreNamed) {
  Scene scene;
  const std::string missing = (folder_ / "none.toml").string();
  EXPECT_EQ(ReadSceneFile(missing, scene).Message, missing + ": cannot open the file");
  // Given a folder, the message says that reading failed, not opening, so the two failures can be
  // told apart.
  EXPECT_EQ(ReadSceneFile(folder_.string(), scene).Message,
            folder_.string() + ": cannot read the file");
  const std::string huge = (folder_ / "huge.toml").string();
  // The temporary stream is closed at the end of the statement, so all the bytes are in the file
  // before it is read. A file of # characters is one long TOML comment, so its size is the reason
  // for refusal. The message says "more than" the limit, whereas the in-memory case above gives
  // the exact count.
  std::ofstream(huge) << std::string(kMaxSceneFileBytes + 10, '#');
  EXPECT_EQ(ReadSceneFile(huge, scene).Message,
            huge + ": too large for a scene file (more than 1048576 bytes)");
}

}  // namespace
}  // namespace isoshade
