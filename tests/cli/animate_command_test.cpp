// isoshade-cli animate: a turn's frame i is the picture `render` gives at
// Alfa + 360 i / N, decoded from the WebP it wrote; the usage and the runs
// it refuses, with no file left.
#include "cli/animate_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/engine_context.h"
#include "app/real_text.h"
#include "app/start_pipeline.h"
#include "io/animation_decode.h"

namespace isoshade::cli {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh temporary directory and one pair of streams. RunAnimate reports through
// its status, the two streams and the directory, so a test can check that a refused run wrote
// nothing.
class AnimateCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/isoshade-animate-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Both streams are emptied first, because the refusal table calls this many times in one test
  // and an old message could satisfy a later search. The options are not const: the run may
  // rewrite their fields.
  int Run(AnimateOptions& options) {
    out_.str("");
    err_.str("");
    return RunAnimate(options, out_, err_);
  }
  bool Empty() const { return fs::is_empty(dir_); }

  std::string dir_;
  std::ostringstream out_, err_;
};

// The picture of a render with these fields.
std::unique_ptr<EngineContext> Render(const PanelFields& fields) {
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  // EXPECT and not ASSERT, since a fatal assertion returns without a value and this function has
  // to return the context. A failed render is reported, and the caller goes on to compare
  // pictures.
  EXPECT_EQ(RunStartPipeline(fields, PictureOptions(), *context).Message, "");
  return context;
}

TEST_F(AnimateCommandTest, TurnFramesAreTheRenderPicturesAtTheirAlfa) {
  AnimateOptions options;
  options.Turn = true;
  // 360 / 7 has no finite decimal form, so the angles after frame 0 need many digits: frame 1
  // stands near 38.93. The comparison holds only if the angle survives being turned into field
  // text and read back.
  options.Frames = 7;
  options.Panel.Fields.EditNodalPoints = "15";
  options.Panel.Fields.EditAlfa = "-12.5";
  options.Output = dir_ + "/turn.webp";
  ASSERT_EQ(Run(options), 0) << err_.str();
  EXPECT_EQ(out_.str(), "frames 7\n");

  test::DecodedAnimation decoded;
  ASSERT_TRUE(test::DecodeWebP(options.Output, decoded));
  ASSERT_EQ(decoded.Frames.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    // Copied from the options after the run, so that everything except Alfa is what the animation
    // itself used.
    PanelFields fields = options.Panel.Fields;
    fields.EditAlfa = ShortestRealText(TurnAlfa(-12.5, i, 7));
    const auto context = Render(fields);
    const Bitmap24& expected = context->Images.Image;
    const Bitmap24& frame = decoded.Frames[static_cast<std::size_t>(i)];
    ASSERT_EQ(frame.Width(), expected.Width());
    for (int y = 0; y < expected.Height(); ++y) {
      // A row is 500 pixels of three bytes. Comparing row by row keeps the check independent of
      // how the two bitmaps lay their rows out in memory, and names the first row that differs.
      ASSERT_EQ(std::memcmp(frame.Row(y), expected.Row(y), 3 * 500), 0)
          << "frame " << i << " at Alfa " << fields.EditAlfa << ", row " << y;
    }
  }
}

// A sweep's frame i is render with the parameter at A + (B - A) i / (N - 1):
// a torus whose tube grows with K.
TEST_F(AnimateCommandTest, SweepFramesAreTheRenderPicturesAtTheirValue) {
  AnimateOptions options;
  options.Param = "k";
  options.From = "0.2";
  options.To = "-0.45";
  options.Frames = 4;
  options.Panel.Fields.EditRov = "sqr(x^2+y^2+z^2+0.36-k^2)-1.44*(x^2+y^2)";
  options.Panel.Fields.EditNodalPoints = "21";
  options.Output = dir_ + "/sweep.webp";
  ASSERT_EQ(Run(options), 0) << err_.str();
  test::DecodedAnimation decoded;
  ASSERT_TRUE(test::DecodeWebP(options.Output, decoded));
  ASSERT_EQ(decoded.Frames.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    PanelFields fields = options.Panel.Fields;
    // The four values are 0.2, about -0.0167, about -0.2333 and -0.45. The formula uses k squared,
    // so the tube radius is the absolute value: it shrinks almost to nothing in frame 1 and then
    // grows to 0.45.
    fields.EditParamK = ShortestRealText(SweepValue(0.2, -0.45, i, 4));
    const auto context = Render(fields);
    for (int y = 0; y < 500; ++y) {
      ASSERT_EQ(std::memcmp(decoded.Frames[static_cast<std::size_t>(i)].Row(y),
                            context->Images.Image.Row(y), 3 * 500),
                0)
          << "frame " << i << " at K " << fields.EditParamK << ", row " << y;
    }
  }
  // Guards against a sweep that changes nothing: if K had no effect in either path, the frame
  // comparisons above would still pass. The first 250 rows of the two end frames must differ
  // somewhere.
  EXPECT_NE(std::memcmp(decoded.Frames[0].Data(), decoded.Frames[3].Data(), 3 * 500 * 250), 0);
}

// With picture options a turn still keeps its triangles, and each frame is
// the picture render draws with those options.
TEST_F(AnimateCommandTest, TurnWithPictureOptionsIsRenderWithThem) {
  AnimateOptions options;
  options.Turn = true;
  options.Frames = 3;
  options.Panel.Fields.EditNodalPoints = "17";
  options.Picture.Fields.Depth = true;
  options.Picture.Fields.TwoSided = true;
  options.Picture.Fields.Size = "200x150";
  options.Picture.Fields.Smooth = "2";
  options.Output = dir_ + "/options.webp";
  ASSERT_EQ(Run(options), 0) << err_.str();
  test::DecodedAnimation decoded;
  ASSERT_TRUE(test::DecodeWebP(options.Output, decoded));
  ASSERT_EQ(decoded.Frames.size(), 3u);
  // The same options as numbers, where the animation was given text: "200x150" has to arrive as
  // width 200 and height 150, and "2" as a smoothing of 2.
  PictureOptions picture;
  picture.Depth = true;
  picture.TwoSided = true;
  picture.Width = 200;
  picture.Height = 150;
  picture.Smooth = 2;
  for (int i = 0; i < 3; ++i) {
    PanelFields fields = options.Panel.Fields;  // as fitted to the picture
    // EditAlfa was not set above, so the turn starts from the default of 60 and the frames stand
    // at 60, 180 and 300.
    fields.EditAlfa = ShortestRealText(TurnAlfa(60, i, 3));
    auto context = std::make_unique<EngineContext>();
    PrepareViewWindow(*context);
    ASSERT_EQ(RunStartPipeline(fields, picture, *context).Message, "");
    const Bitmap24& frame = decoded.Frames[static_cast<std::size_t>(i)];
    ASSERT_EQ(frame.Width(), 200);
    ASSERT_EQ(frame.Height(), 150);
    for (int y = 0; y < 150; ++y) {
      ASSERT_EQ(std::memcmp(frame.Row(y), context->Images.Image.Row(y), 3 * 200), 0)
          << "frame " << i << ", row " << y;
    }
  }
}

TEST_F(AnimateCommandTest, GifHasTheFramesAskedFor) {
  AnimateOptions options;
  options.Turn = true;
  options.Frames = 4;
  options.Fps = 10;
  options.Output = dir_ + "/turn.gif";
  ASSERT_EQ(Run(options), 0) << err_.str();
  test::DecodedAnimation decoded;
  ASSERT_TRUE(test::DecodeGif(options.Output, decoded));
  EXPECT_EQ(decoded.Frames.size(), 4u);
  EXPECT_EQ(decoded.Width, 500);
  EXPECT_EQ(decoded.Height, 500);
  // Ten frames a second is 100 ms a frame. GIF stores delays in hundredths of a second, so this
  // rate is kept without rounding.
  EXPECT_EQ(decoded.DelaysMs[0], 100);
}

// Each row starts from a valid three-frame turn and changes it just enough to be refused. Rows
// that test a sweep must also clear Turn, or they would be stopped by the either-or rule before
// reaching the check they are meant for.
TEST_F(AnimateCommandTest, RefusedRunsLeaveNoFile) {
  const struct {
    const char* name;
    void (*change)(AnimateOptions&);
    int status;
    const char* message;
  } cases[] = {
      {"no frames", [](AnimateOptions& o) { o.Frames = 0; }, 1, "--frames takes 1 to 100000"},
      {"too many", [](AnimateOptions& o) { o.Frames = 100001; }, 1, "--frames takes 1 to 100000"},
      {"fps", [](AnimateOptions& o) { o.Fps = 0; }, 1, "--fps takes 1 to 100"},
      {"extension", [](AnimateOptions& o) { o.Output += ".mp4"; }, 2, "must end in .webp"},
      {"neither", [](AnimateOptions& o) { o.Turn = false; }, 2, "either --turn or --param"},
      {"both", [](AnimateOptions& o) { o.Param = "K"; }, 2, "either --turn or --param"},
      {"from with turn", [](AnimateOptions& o) { o.From = "1"; }, 2, "go with --param"},
      {"bad field", [](AnimateOptions& o) { o.Panel.Fields.EditBeta = "x"; }, 1, "Chybne cislo"},
      {"formula fails", [](AnimateOptions& o) { o.Panel.Fields.EditRov = "ln(x)"; }, 1,
       "argument logaritmu"},
      {"bad colour", [](AnimateOptions& o) { o.Panel.Color = "1,2"; }, 2, "--color"},
      {"sweep of one frame",
       [](AnimateOptions& o) {
         o.Turn = false;
         o.Param = "T";
         o.From = "0";
         o.To = "1";
         o.Frames = 1;
       },
       1, "2 to 100000 for a sweep"},
      {"unknown parameter",
       [](AnimateOptions& o) {
         o.Turn = false;
         o.Param = "x";
         o.From = "0";
         o.To = "1";
       },
       2, "--param takes K, N, R, S or T"},
      {"equal ends",
       [](AnimateOptions& o) {
         // The ends differ as text but are the same number, so they have to be compared after
         // parsing.
         o.Turn = false;
         o.Param = "n";
         o.From = "0.5";
         o.To = "0.50";
       },
       1, "are equal"},
      {"fails part-way",
       [](AnimateOptions& o) {
         // Three frames from 1 to -1 put s at 1, 0 and -1. The logarithm gets 1.5, then 0.5, then
         // -0.5, so two frames succeed before the third fails. The message counts frames from 1,
         // and the frames already made must not leave a file.
         o.Turn = false;
         o.Param = "s";
         o.From = "1";
         o.To = "-1";
         o.Panel.Fields.EditRov = "ln(s+0.5)+x";
       },
       1, "in frame 3 (--s -1)"},
      {"unwritable", [](AnimateOptions& o) { o.Output = "/nonexistent-isoshade/a.webp"; }, 1,
       "cannot write"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AnimateOptions options;
    options.Turn = true;
    options.Frames = 3;
    options.Panel.Fields.EditNodalPoints = "5";
    options.Output = dir_ + "/a.webp";
    c.change(options);
    EXPECT_EQ(Run(options), c.status);
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    // Checked after each row because the rows share one directory: a leftover is reported first
    // under the row that caused it.
    EXPECT_TRUE(Empty());
  }
}

}  // namespace
}  // namespace isoshade::cli
