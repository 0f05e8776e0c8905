// render's picture options: bad texts exit 1 naming the option and write no
// file; good ones give a picture of the size asked for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/render_command.h"
#include "io/temp_folder.h"

namespace isoshade::cli {
namespace {

namespace fs = std::filesystem;

// One row of the table of refused texts: an option as the command line spells it, and the text
// given to it. Option chooses which field the loop fills, and both strings together rebuild the
// fragment that the error must contain.
struct BadOption {
  const char* Option;
  const char* Text;
};

TEST(RenderPictureOptions, BadTextsExitOneNamingTheOptionAndWriteNoFile) {
  // Sizes are tried below and above the range and with letters in them. The row with --smooth 3 is
  // different: its refusal comes from two options together, so the loop also sets a size for it.
  const BadOption cases[] = {
      {"--size", "0"},      {"--size", "15"},       {"--size", "8001"},    {"--size", "abc"},
      {"--size", "500x"},   {"--smooth", "0"},      {"--smooth", "5"},     {"--ambient", "-5"},
      {"--ambient", "101"}, {"--ambient", "abc"},   {"--smooth", "3"},  // with --size 8000
      {"--specular", "-1"}, {"--specular", "nan"},  {"--specular", "1e5"}, {"--light2", "abc"},
      {"--light2", "30"},   {"--light2", "30,inf"},
  };
  for (const BadOption& bad : cases) {
    // Each case gets its own folder, so a file left by one case cannot fail the emptiness check of
    // the next.
    TempFolder folder;
    RenderOptions options;
    options.Output = folder.File("picture.png");
    options.Panel.Fields.EditNodalPoints = "5";
    PictureFields& fields = options.Picture.Fields;
    const std::string option = bad.Option;
    // A row whose option matches none of these lines would run with the defaults alone, so a new
    // option in the table needs a line here too.
    if (option == "--size") fields.Size = bad.Text;
    if (option == "--smooth") {
      fields.Smooth = bad.Text;
      // The expected message still names --smooth '3', not --size, because only the field changes
      // here and not the row.
      if (std::string(bad.Text) == "3") fields.Size = "8000";
    }
    if (option == "--ambient") fields.Ambient = bad.Text;
    if (option == "--specular") fields.Specular = bad.Text;
    if (option == "--light2") fields.Light2 = bad.Text;
    std::ostringstream out, err;
    EXPECT_EQ(RunRender(options, out, err), 1) << option << " " << bad.Text;
    // For the row {"--size", "500x"} the fragment looked for is (--size '500x'), so the brackets
    // and quotes of the message are part of what is tested.
    EXPECT_NE(err.str().find("(" + option + " '" + bad.Text + "')"), std::string::npos)
        << err.str();
    EXPECT_TRUE(out.str().empty());
    // The whole folder is checked, not just picture.png, so a leftover under another name fails
    // the test as well.
    EXPECT_TRUE(folder.Empty()) << option << " " << bad.Text;
  }
}

// The back colour is set beside Fields, not inside it, and its refusal ends with status 2 where
// the table above expects 1. The text has two numbers; the good one further down has three.
TEST(RenderPictureOptions, ABadBackColourIsBadUsage) {
  TempFolder folder;
  RenderOptions options;
  options.Output = folder.File("picture.png");
  options.Picture.BackColor = "255,0";
  std::ostringstream out, err;
  EXPECT_EQ(RunRender(options, out, err), 2);
  EXPECT_NE(err.str().find("--back-color"), std::string::npos);
  EXPECT_TRUE(folder.Empty());
}

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::string& path) {
  std::ifstream png(path, std::ios::binary);
  // The 24 bytes are the 8-byte signature, the length and type of the first chunk (4 bytes each),
  // then the width at 16 and the height at 20. Starting from zeros makes a missing file read as 0
  // by 0, which matches no size asked for.
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  // PNG numbers are stored with the highest byte first. A width of 320 is the bytes 0, 0, 1, 64,
  // which gives 1 << 8 | 64 = 256 + 64.
  const auto word = [&](int at) {
    return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
  };
  return {word(16), word(20)};
}

TEST(RenderPictureOptions, EveryOptionTogetherGivesAPictureOfTheSizeAskedFor) {
  TempFolder folder;
  RenderOptions options;
  options.Output = folder.File("picture.png");
  options.Panel.Fields.EditNodalPoints = "9";
  PictureFields& fields = options.Picture.Fields;
  fields.Depth = true;
  fields.Ambient = "30";
  fields.Size = "320x200";
  fields.Smooth = "2";
  options.Picture.BackColor = "200,40,40";
  std::ostringstream out, err;
  ASSERT_EQ(RunRender(options, out, err), 0) << err.str();
  // Width and height differ, so a picture with the two swapped would fail here.
  EXPECT_EQ(PngSize(options.Output), (std::pair<int, int>{320, 200}));
}

}  // namespace
}  // namespace isoshade::cli

namespace isoshade::cli {
namespace {

TEST(RenderColorOptions, BadTextsExitOneNamingTheOptionAndWriteNoFile) {
  struct Case {
    const char* Option;
    const char* Text;
  };
  // Formulas that break off, an unknown axis and map, a range running downwards, a range with one
  // end, and a contour count that is too large or no number.
  const Case cases[] = {
      {"--color-by", "x+"},      {"--color-by", "sin("},   {"--color-axis", "w"},
      {"--colormap", "rainbow"}, {"--color-range", "2,1"}, {"--color-range", "1"},
      {"--contours", "10001"},   {"--contours", "many"},
  };
  for (const Case& bad : cases) {
    TempFolder folder;
    RenderOptions options;
    options.Output = folder.File("picture.png");
    options.Panel.Fields.EditNodalPoints = "5";
    ColorFields& look = options.Picture.Fields.Color;
    // Colouring is switched on first, so the other colour options are tried with a formula in
    // place; the --color-by rows then overwrite it.
    look.ColorBy = "height";
    const std::string option = bad.Option;
    if (option == "--color-by") look.ColorBy = bad.Text;
    if (option == "--color-axis") look.ColorAxis = bad.Text;
    if (option == "--colormap") look.ColorMap = bad.Text;
    if (option == "--color-range") look.ColorRange = bad.Text;
    if (option == "--contours") look.Contours = bad.Text;
    std::ostringstream out, err;
    EXPECT_EQ(RunRender(options, out, err), 1) << option << " " << bad.Text;
    EXPECT_NE(err.str().find("(" + option + " '" + bad.Text + "')"), std::string::npos)
        << err.str();
    EXPECT_TRUE(folder.Empty()) << option << " " << bad.Text;
  }
}

// The surface is the unit sphere and ln(x) has no value where x is zero or negative, so about half
// of it has no colour. That must not stop the run: it ends with 0, writes the picture and reports
// the failures with the first message.
TEST(RenderColorOptions, AColourFormulaFailingAtSomePlacesIsCountedInBothViews) {
  for (const bool exact : {false, true}) {
    TempFolder folder;
    RenderOptions options;
    options.Output = folder.File("picture.png");
    options.Panel.Fields.EditRov = "x^2+y^2+z^2-1";
    options.Picture.Fields.Exact = exact;
    options.Picture.Fields.Color.ColorBy = "ln(x)";
    options.Picture.Fields.Color.Contours = "5";
    options.Picture.Fields.Color.Legend = true;
    std::ostringstream out, err;
    EXPECT_EQ(RunRender(options, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("no colour value "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("(first: Nepřípustný argument logaritmu)"), std::string::npos)
        << out.str();
    EXPECT_TRUE(fs::exists(options.Output));
  }
}

}  // namespace
}  // namespace isoshade::cli
