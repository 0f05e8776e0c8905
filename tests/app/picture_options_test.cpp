// The picture options through the Start command: reading their texts, the
// default options drawing the plain picture byte for byte, depth with two
// bodies one behind the other, two-sided colour on a plane from above and
// below, ambient light, sizes, smoothing, and the buffers kept per size.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/draw_picture.h"
#include "app/engine_context.h"
#include "app/fit_window.h"
#include "app/frame_pipeline.h"
#include "app/picture_fields.h"
#include "app/read_settings.h"
#include "app/start_pipeline.h"
#include "base/messages.h"
#include "raster/view_images.h"
#include "view/draw_shaded_surface.h"
#include "view/draw_shaded_surface_reference.h"
#include "view/set_light_dir.h"
#include "view/set_view_frame.h"
#include "view/window_mapping.h"

namespace isoshade {
namespace {

// Checks how picture options are read from texts and what they do to the drawn picture. The
// reading tests call ReadPictureOptions alone; the drawing tests run the whole pipeline in the
// fixture's context and then examine pixels, masks or raw bytes of the finished picture. Several
// of them draw twice in the same context, so a result must be copied out before the next run
// overwrites it. This colour has to equal the one the pipeline clears with, because the tests tell
// surface from background by comparing against it.
constexpr Rgb kBackground{255, 255, 230};

// Field serves twice: it selects the text to replace and is also the field the refusal must name.
struct BadText {
  PictureField Field;
  const char* Text;
  std::string_view Message;
};

// The rows include both sides of the limits: 15 and 8001 for a side, 0 and 5 for smoothing, -1 and
// 100.5 for the ambient percentage.
TEST(ReadPictureOptionsTest, BadTextsNameTheirFieldAndChangeNothing) {
  const BadText cases[] = {
      {PictureField::Size, "0", msg::kBadPictureSize},
      {PictureField::Size, "15", msg::kBadPictureSize},
      {PictureField::Size, "8001", msg::kBadPictureSize},
      {PictureField::Size, "abc", msg::kBadPictureSize},
      {PictureField::Size, "500x", msg::kBadPictureSize},
      {PictureField::Size, "x500", msg::kBadPictureSize},
      {PictureField::Size, "500x15", msg::kBadPictureSize},
      {PictureField::Size, "-500", msg::kBadPictureSize},
      {PictureField::Size, "500x400x3", msg::kBadPictureSize},
      {PictureField::Size, "", msg::kBadPictureSize},
      {PictureField::Size, "99999999999999", msg::kBadPictureSize},
      {PictureField::Smooth, "0", msg::kBadSmooth},
      {PictureField::Smooth, "5", msg::kBadSmooth},
      {PictureField::Smooth, "2.5", msg::kBadSmooth},
      {PictureField::Smooth, "", msg::kBadSmooth},
      {PictureField::Ambient, "abc", msg::kBadAmbient},
      {PictureField::Ambient, "-1", msg::kBadAmbient},
      {PictureField::Ambient, "100.5", msg::kBadAmbient},
      {PictureField::Ambient, "1e999", msg::kBadAmbient},
      {PictureField::Ambient, "2,5", msg::kBadAmbient},
  };
  for (const BadText& bad : cases) {
    // Fresh fields for each row leave the other texts at their defaults, which read without a
    // message, so a refusal can only come from the text under test.
    PictureFields fields;
    if (bad.Field == PictureField::Size) fields.Size = bad.Text;
    if (bad.Field == PictureField::Smooth) fields.Smooth = bad.Text;
    if (bad.Field == PictureField::Ambient) fields.Ambient = bad.Text;
    PictureOptions options;
    // 123 is a marker that differs from the default width of 500. If it is still there after the
    // refusal, the read did not write the width before it found the fault.
    options.Width = 123;
    const ReadPictureResult read = ReadPictureOptions(fields, options);
    EXPECT_EQ(read.Message, bad.Message) << bad.Text;
    EXPECT_EQ(read.Field, bad.Field) << bad.Text;
    EXPECT_EQ(options.Width, 123) << bad.Text;
  }
}

// The limit applies to the side as drawn, before it is reduced: 8000 * 3 = 24000 is refused, while
// 8000 * 2 = 16000 is exactly the limit and passes. Each text is valid by itself, so the test also
// fixes which of the two fields gets the blame.
TEST(ReadPictureOptionsTest, SizeTimesSmoothingBeyond16000IsRefusedOnSmooth) {
  PictureFields fields;
  fields.Size = "8000x100";
  fields.Smooth = "3";
  PictureOptions options;
  const ReadPictureResult read = ReadPictureOptions(fields, options);
  EXPECT_EQ(read.Message, msg::kDrawnSideTooLarge);
  EXPECT_EQ(read.Field, PictureField::Smooth);
  fields.Smooth = "2";
  EXPECT_EQ(ReadPictureOptions(fields, options).Message, "");
  EXPECT_EQ(options.Width * options.Smooth, 16000);
}

TEST(ReadPictureOptionsTest, GoodTextsGiveTheOptions) {
  PictureFields fields;
  PictureOptions options;
  ASSERT_EQ(ReadPictureOptions(fields, options).Message, "");
  // With untouched fields there must be nothing for the options pass to do.
  EXPECT_FALSE(NeedsOptionsPass(options));
  EXPECT_EQ(options.Width, 500);
  EXPECT_EQ(options.Height, 500);
  EXPECT_EQ(options.Smooth, 1);
  EXPECT_EQ(options.Ambient, 0.0);

  fields.Depth = true;
  fields.TwoSided = true;
  fields.BackColor = Rgb{1, 2, 3};
  // The ambient text is a percentage and may have spaces around it: " 25 " becomes 25 / 100 =
  // 0.25.
  fields.Ambient = " 25 ";
  // The separator may be a capital X, and 16 is the smallest side allowed.
  fields.Size = "640X16";
  fields.Smooth = "4";
  ASSERT_EQ(ReadPictureOptions(fields, options).Message, "");
  EXPECT_TRUE(options.Depth && options.TwoSided);
  EXPECT_EQ(options.BackColor, (Rgb{1, 2, 3}));
  EXPECT_EQ(options.Ambient, 0.25);
  EXPECT_EQ(options.Width, 640);
  EXPECT_EQ(options.Height, 16);
  EXPECT_EQ(options.Smooth, 4);
  fields.Size = "16";
  ASSERT_EQ(ReadPictureOptions(fields, options).Message, "");
  EXPECT_EQ(options.Height, 16);
}

// Checks the contract on arbitrary input: either a message comes back and the width is untouched,
// or no message comes back and the options are within their ranges.
TEST(ReadPictureOptionsTest, RandomTextsGiveOptionsInRangeOrAMessageAndNothingElse) {
  // Texts from the characters numbers are made of, and a few others.
  const std::string alphabet = "0123456789xX .,+-eE$a\t";
  // The fixed seed repeats the same texts on each run with the same standard library, so a failure
  // can be reproduced.
  std::mt19937 random(13);
  // Length 0 is included, so empty texts are tried as well.
  std::uniform_int_distribution<std::size_t> length(0, 10);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  const auto text = [&] {
    std::string t(length(random), ' ');
    for (char& c : t) c = alphabet[pick(random)];
    return t;
  };
  int accepted = 0;
  for (int i = 0; i < 20000; ++i) {
    PictureFields fields;
    // One field in turn gets a random text and the other two get plain numbers, otherwise nearly
    // every round would be refused. The plain numbers can be refused too: i = 7998 gives size
    // 8014, above 8000, and i = 5007 gives size 5023 with smoothing 4, which is 20092 and above
    // 16000.
    fields.Ambient = i % 3 == 0 ? text() : "0";
    fields.Size = i % 3 == 1 ? text() : std::to_string(16 + i % 8000);
    fields.Smooth = i % 3 == 2 ? text() : std::to_string(1 + i % 4);
    PictureOptions options;
    // An accepted size is at least 16, so -1 can only remain if the width was not written.
    options.Width = -1;
    const ReadPictureResult read = ReadPictureOptions(fields, options);
    if (!read.Message.empty()) {
      EXPECT_EQ(options.Width, -1);
      continue;
    }
    ++accepted;
    ASSERT_TRUE(options.Ambient >= 0.0 && options.Ambient <= 1.0) << fields.Ambient;
    ASSERT_TRUE(options.Width >= 16 && options.Width <= 8000) << fields.Size;
    ASSERT_TRUE(options.Height >= 16 && options.Height <= 8000) << fields.Size;
    ASSERT_TRUE(options.Smooth >= 1 && options.Smooth <= 4) << fields.Smooth;
    ASSERT_LE(options.Width * options.Smooth, 16000);
    ASSERT_LE(options.Height * options.Smooth, 16000);
  }
  // Guards the loop itself: if nearly all texts were refused, the range checks above would hardly
  // run and the test would prove little.
  EXPECT_GT(accepted, 500);
}

// Gives each drawing test an engine context of its own. GoogleTest builds a new fixture for every
// test, so pictures and buffers last from run to run within a test but not into the next one.
class PictureOptionsTest : public testing::Test {
 protected:
  // The view window is prepared before any run. Contexts that are compared with this one get the
  // same call, so that they start alike.
  PictureOptionsTest() : context_(std::make_unique<EngineContext>()) {
    PrepareViewWindow(*context_);
  }

  // Runs without a progress hook of its own. An empty Message in the result means success, and
  // callers assert that before they look at pixels.
  StartResult Run(const PanelFields& fields, const PictureOptions& options) {
    return RunStartPipeline(fields, options, *context_);
  }

  // Copies whole rows by their stride, so a comparison also covers any padding at the row ends.
  // The copy stays valid when a later run redraws or replaces the image.
  static std::vector<std::uint8_t> Bytes(const Bitmap24& image) {
    return {image.Data(), image.Data() + static_cast<std::size_t>(image.Stride()) * image.Height()};
  }

  // Reads the finished picture, not the enlarged one that smoothing draws first.
  Rgb Pixel(int x, int y) const { return ReadPixel(context_->Images, {x, y}); }

  // Redraws only the triangles `keep` accepts from the store of the last
  // run, with the same options, into the context's picture.
  template <typename Keep>
  void RedrawOnly(const PictureOptions& options, Keep keep) {
    // Packs the accepted triangles to the front of the store, which counts from 1. The write index
    // cannot pass the read index, so no unread triangle is overwritten: keeping 2 and 4 out of
    // four moves 2 to 1 and 4 to 2. The dropped triangles are gone until the next run builds the
    // surface again.
    TriangleStore& store = context_->Store;
    int kept = 0;
    for (int k = 1; k <= store.TriangleCount; ++k) {
      if (keep(store.At(k))) store.At(++kept) = store.At(k);
    }
    store.TriangleCount = kept;
    // Prepares the picture again before drawing, so that nothing of the full picture shows
    // through. A failed ASSERT leaves only this function, and the calling test carries on.
    ASSERT_EQ(PreparePicture(*context_, options), "");
    ASSERT_EQ(SetUpPictureMapping(*context_, options), "");
    ASSERT_TRUE(DrawPicture(*context_, options, ProgressHook()));
  }

  std::unique_ptr<EngineContext> context_;
};

// The Start command's stages with no picture option at all, run by hand:
// read the settings, clear the images as they are, map the window onto
// them, set the view frame and the light, build the surface and draw it
// with DrawShadedSurface (or its reference). Default options must give
// what these give, byte for byte and call for call.
StartResult PlainStages(const PanelFields& fields, EngineContext& context, ProgressHook progress,
                        PassForm form) {
  StartResult result;
  ViewState& view = context.View;
  // A faulty field returns before the images are cleared, so the picture of the previous run must
  // stay visible.
  const ReadSettingsResult read = ReadSettings(fields, context.Settings, view);
  if (!read.Message.empty()) {
    result.Message = read.Message;
    result.HasField = true;
    result.Field = read.Field;
    return result;
  }
  // Clearing comes before the mapping and the surface are attempted. A failure in either therefore
  // leaves an empty picture instead of the old one, and the byte comparison depends on this order.
  FillBackground(context.Images, 255, 255, 230);
  result.Message = SetWindowMapping(view, view.WinX1, view.WinX2, view.WinY1, view.WinY2,
                                    context.Images.Image.Width(), context.Images.Image.Height());
  if (!result.Message.empty()) return result;
  // Uses the angles and the distance that ReadSettings has just stored, so it has to follow a
  // successful read.
  SetViewFrame(view, context.Settings.Alfa, context.Settings.Beta, view.CenterDist);
  SetLightDir(view.LightDir, view.AlfaLight, view.BetaLight);
  // BuildSurface needs somewhere to put its stage times; the values are not looked at here.
  StageTimes times;
  result.Message = BuildSurface(context.Settings, context, times, form);
  if (!result.Message.empty()) return result;
  result.TriangleCount = context.Store.TriangleCount;
  // Both drawing functions return true when the pass ran to its end, hence the negation.
  result.Stopped =
      form == PassForm::Reference
          ? !DrawShadedSurfaceReference(context.Store, context.Settings, view, context.Images,
                                        progress)
          : !DrawShadedSurface(context.Store, context.Settings, view, context.Images, progress);
  return result;
}

// One context run through the plain stages, one through Start with default
// options and one through the frame pipeline with default options, all
// three the same sequence of runs (so what a failed run leaves of the
// picture before it is compared too): the message, its field, the triangle
// count, whether the hook stopped the pass, the progress calls (Start's),
// the picture and the hidden image.
TEST_F(PictureOptionsTest, DefaultOptionsDrawThePlainPictureByteForByte) {
  struct Case {
    const char* Name;
    PanelFields Fields;
    int StopAt;  // the progress call that answers false; -1 for none
  };
  // Builds a default panel with a few texts replaced, so each case shows only what is different
  // about it.
  auto with = [](std::initializer_list<std::pair<PanelField, const char*>> edits) {
    PanelFields fields = DefaultPanelFields();
    for (const auto& [field, text] : edits) FieldText(fields, field) = text;
    return fields;
  };
  using F = PanelField;
  // The order matters, since failing cases follow cases that drew something and must treat that
  // older picture as the plain stages do. "6O" ends in the letter O, not a zero. sqrt(x) fails
  // because the default domain reaches down to x = -1.1.
  const Case cases[] = {
      {"default", DefaultPanelFields(), -1},
      {"fails while sampling", with({{F::EditRov, "sqrt(x)+y^2+z^2-1"}}), -1},
      {"25 points, beta 25", with({{F::EditNodalPoints, "25"}, {F::EditBeta, "25"}}), -1},
      {"a malformed field", with({{F::EditAlfa, "6O"}}), -1},
      {"7 points, beta -70", with({{F::EditNodalPoints, "7"}, {F::EditBeta, "-70"}}), -1},
      {"does not compile", with({{F::EditRov, "x^2+"}}), -1},
      {"stopped by the hook", DefaultPanelFields(), 700},
      {"25 points, beta -70", with({{F::EditNodalPoints, "25"}, {F::EditBeta, "-70"}}), -1},
      {"an empty window", with({{F::EditX1, "1"}, {F::EditX2, "1"}}), -1},
  };
  // The plain and the frame contexts are new for each form, while the fixture's context goes
  // through both. Each round starts with a case that draws successfully, so all contexts agree
  // again from there.
  for (const PassForm form : {PassForm::Fast, PassForm::Reference}) {
    auto plain = std::make_unique<EngineContext>();
    auto frames = std::make_unique<EngineContext>();
    PrepareViewWindow(*plain);
    PrepareViewWindow(*frames);
    // Shared by all cases of a form, so whatever one frame leaves in it is present for the next,
    // including after a failure.
    KeptSurface kept;
    int cleared = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (form == PassForm::Fast ? ", fast" : ", reference"));
      std::vector<std::pair<int, int>> calls[2];
      // The returned hook holds references to the case and to its list, so both must outlive it.
      // The call is recorded before the answer is given, which puts the stopping call itself in
      // the list. With StopAt at -1 the hook does not stop the pass.
      auto recorder = [&c](std::vector<std::pair<int, int>>& into) {
        return [&c, &into](int done, int total) {
          into.push_back({done, total});
          return done != c.StopAt;
        };
      };
      auto plainHook = recorder(calls[0]);
      auto startHook = recorder(calls[1]);
      const StartResult expected = PlainStages(c.Fields, *plain, plainHook, form);
      const StartResult start =
          RunStartPipeline(c.Fields, PictureOptions(), *context_, startHook, form);
      EXPECT_EQ(start.Message, expected.Message);
      EXPECT_EQ(start.HasField, expected.HasField);
      EXPECT_EQ(start.Field, expected.Field);
      EXPECT_EQ(start.TriangleCount, expected.TriangleCount);
      EXPECT_EQ(start.Stopped, expected.Stopped);
      EXPECT_EQ(calls[1], calls[0]);
      EXPECT_TRUE(Bytes(context_->Images.Image) == Bytes(plain->Images.Image)) << "picture";
      EXPECT_TRUE(Bytes(context_->Images.MemoryImage) == Bytes(plain->Images.MemoryImage));
      // A message without a field comes from a stage after the clearing. Those cases are the
      // failed sampling, the formula that does not compile and the empty window.
      if (!expected.Message.empty() && !expected.HasField) ++cleared;

      if (c.StopAt >= 0) continue;  // the frame's hook is asked at other points
      const FrameResult frame = RunFramePipeline(c.Fields, PictureOptions(), *frames, kept);
      EXPECT_EQ(frame.Run.Message, expected.Message);
      EXPECT_EQ(frame.Run.HasField, expected.HasField);
      EXPECT_EQ(frame.Run.TriangleCount, expected.TriangleCount);
      EXPECT_TRUE(Bytes(frames->Images.Image) == Bytes(plain->Images.Image)) << "frame";
    }
    EXPECT_EQ(cleared, 3);  // the failures after the picture was cleared
  }
}

TEST_F(PictureOptionsTest, WithDepthTheNearSphereIsNeverCoveredByTheFarOne) {
  // Two spheres, one above the other; seen from above the upper one is
  // near, from below the lower one. Where the near sphere alone is drawn,
  // the picture of both must be the same with Depth. Without it, one of the
  // two directions shows the far sphere painted over the near one.
  PanelFields fields = DefaultPanelFields();
  // Both spheres have radius 0.4, the root of 0.16. With centres at z = 0.5 and z = -0.5 they
  // cover 0.1 to 0.9 and -0.9 to -0.1, so they do not touch.
  fields.EditRov = "(x^2+y^2+(z-0,5)^2-0,16)*(x^2+y^2+(z+0,5)^2-0,16)";
  fields.EditNodalPoints = "31";
  const double middle = 15.0;  // grid index of z = 0 at 31 points over -1.1..1.1
  int coveredWithoutDepth = 0;
  for (const bool depth : {true, false}) {
    for (const char* beta : {"90", "60", "30", "-30", "-60", "-90"}) {
      for (const char* alfa : {"0", "75", "200"}) {
        fields.EditBeta = beta;
        fields.EditAlfa = alfa;
        PictureOptions options;
        options.Depth = depth;
        ASSERT_EQ(Run(fields, options).Message, "");
        // Must be copied now, because RedrawOnly draws into the same image.
        const std::vector<std::uint8_t> both = Bytes(context_->Images.Image);
        const bool fromAbove = beta[0] != '-';
        // One vertex is enough to tell which sphere a triangle belongs to. The spheres end at z =
        // 0.1 and -0.1, more than one grid step of 2.2 / 30 away from the middle, so no triangle
        // crosses it.
        RedrawOnly(options,
                   [&](const Triangle& t) { return (t.Vertex[0].Z > middle) == fromAbove; });
        int differing = 0;
        const Bitmap24& nearOnly = context_->Images.Image;
        for (int y = 0; y < 500; ++y) {
          for (int x = 0; x < 500; ++x) {
            const Rgb near = Pixel(x, y);
            // Only pixels that the near sphere covers count. The far sphere may rightly show
            // elsewhere.
            if (near == kBackground) continue;
            // A pixel is stored as blue, green, red, so the red value is the third byte.
            const std::uint8_t* b = both.data() + y * nearOnly.Stride() + 3 * x;
            if (Rgb{b[2], b[1], b[0]} != near) ++differing;
          }
        }
        if (depth) {
          EXPECT_EQ(differing, 0) << "alfa " << alfa << " beta " << beta;
        } else {
          coveredWithoutDepth += differing;
        }
      }
    }
  }
  // Proves that the scene can go wrong: without depth the far sphere does cover the near one, so
  // the zero demanded with depth means something.
  EXPECT_GT(coveredWithoutDepth, 5000);
}

TEST_F(PictureOptionsTest, APlaneShowsTheSurfaceColourFromAboveAndTheBackColourFromBelow) {
  PanelFields fields = DefaultPanelFields();
  fields.EditRov = "z-0,05";  // F grows upwards: the top is the front
  for (const bool twoSided : {false, true}) {
    for (const bool depth : {false, true}) {
      for (const char* beta : {"60", "-60"}) {
        fields.EditBeta = beta;
        PictureOptions options;
        options.TwoSided = twoSided;
        options.Depth = depth;
        ASSERT_EQ(Run(fields, options).Message, "");
        // The back colour is expected only if two-sided colour is on and the plane is seen from
        // below. Otherwise the surface colour must show, with or without depth.
        const bool expectBack = twoSided && beta[0] == '-';
        int drawn = 0;
        // Every third pixel in both directions is enough, since the plane has large areas of a
        // single side. That gives 167 * 167 samples.
        for (int y = 0; y < 500; y += 3) {
          for (int x = 0; x < 500; x += 3) {
            const Rgb c = Pixel(x, y);
            if (c == kBackground) continue;
            ++drawn;
            // Shading changes the brightness, so the test compares channels instead of exact
            // colours. The surface colour (10, 150, 255) has less red than blue, and the default
            // back colour is expected to have more.
            ASSERT_EQ(c.Red > c.Blue, expectBack) << x << "," << y << " beta " << beta;
          }
        }
        EXPECT_GT(drawn, 3000);
      }
    }
  }
}

TEST_F(PictureOptionsTest, AmbientLightKeepsItsShareOfTheColour) {
  PanelFields fields = DefaultPanelFields();
  for (const double ambient : {0.4, 1.0}) {
    PictureOptions options;
    options.Ambient = ambient;
    ASSERT_EQ(Run(fields, options).Message, "");
    int darkest = 255;
    for (int y = 0; y < 500; ++y) {
      for (int x = 0; x < 500; ++x) {
        const Rgb c = Pixel(x, y);
        if (c == kBackground) continue;
        darkest = std::min<int>(darkest, c.Green);
        // With the full share ambient, nothing is left for the light to vary, so each drawn pixel
        // must have the exact surface colour.
        if (ambient == 1.0) {
          ASSERT_EQ(c, (Rgb{10, 150, 255}));
        }
      }
    }
    // Green is 150 at full brightness, so an ambient share of 0.4 leaves at least 60 in the
    // darkest place. The 1 taken off allows for rounding, which makes the limit 59.
    EXPECT_GE(darkest, static_cast<int>(150 * ambient) - 1);
  }
}

// Pixels of the picture that are not background, as a mask.
std::vector<bool> DrawnMask(const Bitmap24& image) {
  // Filled row by row from the top, so callers find a pixel at y * width + x with the width of
  // that same picture.
  std::vector<bool> mask;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      // Row accounts for the stride, and each pixel takes three bytes with blue first, which is
      // why the background's 230 is compared with p[0].
      const std::uint8_t* p = image.Row(y) + 3 * x;
      mask.push_back(!(p[2] == 255 && p[1] == 255 && p[0] == 230));
    }
  }
  return mask;
}

TEST_F(PictureOptionsTest, ALargerPictureShowsTheSurfaceWhereTheSmallerOneDoes) {
  PanelFields fields = DefaultPanelFields();
  for (const bool depth : {false, true}) {
    PictureOptions options;
    options.Depth = depth;
    ASSERT_EQ(Run(fields, options).Message, "");
    // The mask is a copy, so the second run may resize the picture without harming it.
    const std::vector<bool> small = DrawnMask(context_->Images.Image);
    options.Width = options.Height = 1000;
    ASSERT_EQ(Run(fields, options).Message, "");
    ASSERT_EQ(context_->Images.Image.Width(), 1000);
    const std::vector<bool> large = DrawnMask(context_->Images.Image);
    int drawn = 0;
    int differing = 0;
    for (int y = 0; y < 500; ++y) {
      for (int x = 0; x < 500; ++x) {
        int block = 0;
        // Counts the drawn pixels in the 2 x 2 block that one small pixel becomes. For x = 10 and
        // y = 20 these are columns 20 and 21 in rows 40 and 41.
        for (int k = 0; k < 4; ++k) block += large[(2 * y + k / 2) * 1000 + 2 * x + k % 2];
        const bool here = small[y * 500 + x];
        drawn += here;
        // Only a block that disagrees completely counts. Partly covered blocks are normal along an
        // edge.
        if ((here && block == 0) || (!here && block == 4)) ++differing;
      }
    }
    // A quarter of the picture must be drawn, otherwise two almost empty pictures would pass the
    // comparison below.
    EXPECT_GT(drawn, 500 * 500 / 4);
    EXPECT_LT(differing, drawn / 100);
  }
}

TEST_F(PictureOptionsTest, AWidePictureWidensTheWindowInsteadOfStretching) {
  // 800 x 400 with the window's y range derived from its aspect: the
  // surface keeps its shape (as wide as high as at 500 x 500).
  PanelFields fields = DefaultPanelFields();
  // A sphere of radius 0.8, whose outline should be about as wide as it is high from any
  // direction.
  fields.EditRov = "x^2+y^2+z^2-0,64";
  // The window is 6 wide and 3 high, so 800 / 6 and 400 / 3 both give about 133.3 pixels per unit.
  fields.EditX1 = "-3";
  fields.EditX2 = "3";
  fields.EditY1 = "-1.5";
  fields.EditY2 = "1.5";
  PictureOptions options;
  options.Width = 800;
  options.Height = 400;
  ASSERT_EQ(Run(fields, options).Message, "");
  const std::vector<bool> mask = DrawnMask(context_->Images.Image);
  // The limits start reversed, so the first drawn pixel sets all four. If nothing is drawn, the
  // differences stay -801 and -401 and the check below fails.
  int left = 800, right = -1, top = 400, bottom = -1;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (!mask[y * 800 + x]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_NEAR(right - left, bottom - top, 3);
  EXPECT_NEAR((left + right) / 2.0, 400, 3);
}

TEST_F(PictureOptionsTest, SmoothingAveragesEdgesAndKeepsTheSurfaceInPlace) {
  PanelFields fields = DefaultPanelFields();
  for (const bool depth : {false, true}) {
    PictureOptions options;
    options.Depth = depth;
    ASSERT_EQ(Run(fields, options).Message, "");
    const std::vector<bool> sharp = DrawnMask(context_->Images.Image);
    options.Smooth = 3;
    ASSERT_EQ(Run(fields, options).Message, "");
    ASSERT_EQ(context_->Images.Image.Width(), 500);
    // Smoothing by 3 draws at 3 * 500 = 1500 into the separate large image, while the finished
    // picture keeps the size asked for.
    ASSERT_EQ(context_->Large.Image.Width(), 1500);
    const std::vector<bool> smooth = DrawnMask(context_->Images.Image);
    int drawn = 0, differing = 0, blended = 0;
    for (int y = 0; y < 500; ++y) {
      for (int x = 0; x < 500; ++x) {
        drawn += sharp[y * 500 + x];
        differing += sharp[y * 500 + x] != smooth[y * 500 + x];
        const Rgb c = Pixel(x, y);
        // Between the background and the surface: more red than any shade
        // of the surface colour (at most 10) has, yet not background.
        if (c != kBackground && c.Red > 20 && c.Red < 240) ++blended;
      }
    }
    // Averaging tints edge pixels that were pure background before, and the mask counts them as
    // drawn. A small difference of under 2 percent is therefore allowed.
    EXPECT_LT(differing, drawn / 50);
    EXPECT_GT(blended, 500);
  }
}

TEST_F(PictureOptionsTest, BuffersAreKeptWhileTheSizeStaysAndRefusedBeyondTheMemory) {
  PanelFields fields = DefaultPanelFields();
  fields.EditNodalPoints = "9";
  PictureOptions options;
  options.Depth = true;
  options.Smooth = 2;
  options.Width = 300;
  options.Height = 200;
  ASSERT_EQ(Run(fields, options).Message, "");
  // The addresses are only compared, not read through. Equal addresses after an identical run show
  // that the buffers were reused.
  const std::uint8_t* image = context_->Images.Image.Data();
  const std::uint8_t* large = context_->Large.Image.Data();
  const float* depth = context_->Depth.Values.data();
  ASSERT_EQ(Run(fields, options).Message, "");
  EXPECT_EQ(context_->Images.Image.Data(), image);
  EXPECT_EQ(context_->Large.Image.Data(), large);
  EXPECT_EQ(context_->Depth.Values.data(), depth);

  // Too large for the memory allowed: a message, and the pictures as they were.
  const std::vector<std::uint8_t> before = Bytes(context_->Images.Image);
  PictureOptions huge = options;
  huge.Width = huge.Height = 8000;
  // The last argument is the memory allowed, set one byte below what this picture needs. This
  // tests the exact limit, and the refusal has to leave the old picture and its size in place.
  EXPECT_EQ(PreparePicture(*context_, huge, PictureBytes(huge) - 1), msg::kPictureTooLarge);
  EXPECT_EQ(context_->Images.Image.Width(), 300);
  EXPECT_TRUE(Bytes(context_->Images.Image) == before);
  // The drawn side is 8000 * 2 = 16000. The product, 2560000000, does not fit a 32-bit int, so the
  // multiplication starts from a size_t.
  EXPECT_GT(PictureBytes(huge), std::size_t{16000} * 16000 * 10);
}

}  // namespace
}  // namespace isoshade

namespace isoshade {
namespace {

TEST(FitWindowTest, ANonSquarePictureWidensOrHeightensTheWindowAboutItsCentre) {
  // The upper y bound is derived from the x range: -1.5 + 3 = 1.5. A square picture must give the
  // bounds exactly, without rounding noise.
  const Window2D square = FitSquareWindow(-1.5, 1.5, -1.5, 500, 500);
  EXPECT_EQ(square.X1, -1.5);
  EXPECT_EQ(square.X2, 1.5);
  EXPECT_EQ(square.Y1, -1.5);
  EXPECT_EQ(square.Y2, 1.5);
  // Twice as wide as high, so the x range grows from 3 to 6 about its centre 0 and y stays.
  const Window2D wide = FitSquareWindow(-1.5, 1.5, -1.5, 800, 400);
  EXPECT_DOUBLE_EQ(wide.X1, -3.0);
  EXPECT_DOUBLE_EQ(wide.X2, 3.0);
  EXPECT_DOUBLE_EQ(wide.Y1, -1.5);
  EXPECT_DOUBLE_EQ(wide.Y2, 1.5);
  // The square window would be y from 1 to 3. At three times the height it becomes 6 high about
  // the centre 2, which gives -1 to 5.
  const Window2D tall = FitSquareWindow(0.0, 2.0, 1.0, 100, 300);
  EXPECT_DOUBLE_EQ(tall.X1, 0.0);
  EXPECT_DOUBLE_EQ(tall.X2, 2.0);
  EXPECT_DOUBLE_EQ(tall.Y1, -1.0);
  EXPECT_DOUBLE_EQ(tall.Y2, 5.0);
  // Resizing keeps the units per pixel, here 3 / 500 = 0.006. A picture of 1000 x 250 then spans 6
  // by 1.5 about the same centre.
  const Window2D resized = KeepScaleWindow(Window2D{-1.5, 1.5, -1.5, 1.5}, 500, 1000, 250);
  EXPECT_DOUBLE_EQ(resized.X1, -3.0);
  EXPECT_DOUBLE_EQ(resized.X2, 3.0);
  EXPECT_DOUBLE_EQ(resized.Y1, -0.75);
  EXPECT_DOUBLE_EQ(resized.Y2, 0.75);
  // The text of a bound drops the last digits of floating-point noise, so the panel shows a short
  // number.
  EXPECT_EQ(BoundText(-1.8000000000000003), "-1.8");
}

}  // namespace
}  // namespace isoshade
