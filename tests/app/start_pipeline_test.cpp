/*
 * Runs the Start pipeline from the panel's text fields to a finished picture and checks what is
 * left behind: message, reported field, triangle count, view settings and pixels. The fixture owns
 * one engine context and prepares its view window before the first run. Runs within a test share
 * that context, so several tests draw a good picture first and then see whether a later run keeps,
 * clears or repeats it. Two tables feed parameterised tests, one of settings that must fail and
 * one of unusual angles and distances that must still draw.
 */
#include "app/start_pipeline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/messages.h"
#include "raster/view_images.h"
#include "surface/grid_limits.h"

namespace isoshade {
namespace {

class StartPipelineTest : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so pictures and settings carry over between
  // runs of one test but not between tests.
  StartPipelineTest() : context_(std::make_unique<EngineContext>()) {
    PrepareViewWindow(*context_);
  }

  StartResult Run(const PanelFields& fields) {
    return RunStartPipeline(fields, PictureOptions(), *context_);
  }

  const Bitmap24& Picture() const { return context_->Images.Image; }

  // Returns a copy, so the bytes can still be compared after a later run has drawn over the image.
  // The size is stride times height, which takes in any padding at the row ends, and the cast
  // keeps the product from being computed in int.
  std::vector<std::uint8_t> PictureBytes() const {
    const Bitmap24& image = Picture();
    return {image.Data(), image.Data() + static_cast<std::size_t>(image.Stride()) * image.Height()};
  }

  // Pixels that are not the cleared background.
  int DrawnPixels() const {
    int drawn = 0;
    for (int y = 0; y < Picture().Height(); ++y) {
      for (int x = 0; x < Picture().Width(); ++x) {
        const Rgb c = ReadPixel(context_->Images, {x, y});
        // This is the cleared background colour that the corner check of the default picture also
        // expects. A surface pixel of exactly this colour would not be counted.
        if (!(c.Red == 255 && c.Green == 255 && c.Blue == 230)) ++drawn;
      }
    }
    return drawn;
  }

  bool HiddenImageWhite() const {
    const Bitmap24& hidden = context_->Images.MemoryImage;
    for (int y = 0; y < hidden.Height(); ++y) {
      const std::uint8_t* row = hidden.Row(y);
      // Three bytes per pixel are compared; padding after the last pixel of a row is not looked
      // at.
      for (int i = 0; i < hidden.Width() * 3; ++i) {
        if (row[i] != 255) return false;
      }
    }
    return true;
  }

  std::unique_ptr<EngineContext> context_;
};

TEST_F(StartPipelineTest, DefaultPanelDrawsTheShadedSurface) {
  const StartResult result = Run(DefaultPanelFields());
  ASSERT_EQ(result.Message, "");
  EXPECT_GT(result.TriangleCount, 1000);
  EXPECT_EQ(result.TriangleCount, context_->Store.TriangleCount);

  // The default surface must leave the top left corner uncovered, which also pins the background
  // colour used below.
  const Rgb corner = ReadPixel(context_->Images, {0, 0});
  EXPECT_EQ(corner, (Rgb{255, 255, 230}));
  // Every drawn pixel is a blend of shaded surface colours: no channel above
  // the surface colour (10, 150, 255).
  int drawn = 0;
  for (int y = 0; y < 500; ++y) {
    for (int x = 0; x < 500; ++x) {
      const Rgb c = ReadPixel(context_->Images, {x, y});
      if (c == Rgb{255, 255, 230}) continue;
      ++drawn;
      ASSERT_LE(c.Red, 10) << x << "," << y;
      // Blue needs no check, since the surface's 255 is already the largest value a channel can
      // hold.
      ASSERT_LE(c.Green, 150) << x << "," << y;
    }
  }
  // At least a quarter of the picture has to be covered: more than 62500 of 250000 pixels.
  EXPECT_GT(drawn, 500 * 500 / 4);
  EXPECT_TRUE(HiddenImageWhite());
  // The settings the run read stay in the view state.
  EXPECT_EQ(context_->View.CenterDist, 15.0);
  EXPECT_EQ(context_->View.WinX1, -1.5);
}

TEST_F(StartPipelineTest, TwoRunsWithUnchangedFieldsGiveTheSamePicture) {
  ASSERT_EQ(Run(DefaultPanelFields()).Message, "");
  const std::vector<std::uint8_t> first = PictureBytes();
  PanelFields other = DefaultPanelFields();
  // The run in between uses the same context with its own grid setting, so the third picture
  // matches the first only if nothing left by the previous run affects it.
  other.EditNodalPoints = "40";
  ASSERT_EQ(Run(other).Message, "");
  ASSERT_EQ(Run(DefaultPanelFields()).Message, "");
  EXPECT_EQ(PictureBytes(), first);
}

TEST_F(StartPipelineTest, ColorChangedDuringTheDrawingAppliesToLaterTriangles) {
  int calls = 0;
  auto hook = [this, &calls](int done, int) {
    if (++calls == 1) {
      EXPECT_EQ(done, 100);
      // The colour is changed in the live view after the first hundred triangles, so it shows only
      // if the drawing reads the colour again after calling the hook.
      context_->View.Surface = Rgb{255, 0, 0};
    }
    return true;
  };
  const StartResult result =
      RunStartPipeline(DefaultPanelFields(), PictureOptions(), *context_, hook);
  ASSERT_EQ(result.Message, "");
  // One call per full hundred triangles and one more: 4472 triangles would give 45 calls.
  EXPECT_EQ(calls, result.TriangleCount / 100 + 1);
  int reddish = 0;
  for (int y = 0; y < 500; ++y) {
    for (int x = 0; x < 500; ++x) {
      const Rgb c = ReadPixel(context_->Images, {x, y});
      // The surface's first colour has red 10 at most, so a pixel with more red and no green or
      // blue can only come from the new colour. Pixels blended with the background or the old
      // colour keep some green or blue and are left out.
      if (c.Red > 10 && c.Green == 0 && c.Blue == 0) ++reddish;
    }
  }
  EXPECT_GT(reddish, 1000);
}

TEST_F(StartPipelineTest, HookCanStopTheDrawing) {
  auto stop = [](int, int) { return false; };
  const StartResult result =
      RunStartPipeline(DefaultPanelFields(), PictureOptions(), *context_, stop);
  EXPECT_EQ(result.Message, "");
  // Stopping is not a failure: the message stays empty and only this flag tells.
  EXPECT_TRUE(result.Stopped);
}

// One panel field set to a faulty text, and how the run must end. In the table below the two flags
// are opposites in each row: a text that does not convert is reported with its field before the
// picture is cleared, while later failures name no field and leave a cleared picture.
struct FailureCase {
  const char* name;
  PanelField field;
  const char* text;
  std::string_view message;
  bool fieldReported;
  bool pictureCleared;  // the run got as far as clearing the picture
};

class StartPipelineFailureTest : public StartPipelineTest,
                                 public testing::WithParamInterface<FailureCase> {};

TEST_P(StartPipelineFailureTest, StopsWithItsMessageAndDrawsNothing) {
  const FailureCase& c = GetParam();
  // A finished picture first, so a run that fails before clearing shows it.
  ASSERT_EQ(Run(DefaultPanelFields()).Message, "");
  const int before = DrawnPixels();

  PanelFields fields = DefaultPanelFields();
  FieldText(fields, c.field) = c.text;
  const StartResult result = Run(fields);
  EXPECT_EQ(result.Message, c.message);
  EXPECT_EQ(result.HasField, c.fieldReported);
  if (c.fieldReported) {
    EXPECT_EQ(result.Field, c.field);
  }
  EXPECT_EQ(result.TriangleCount, 0);
  // With the picture cleared nothing may be drawn; otherwise the count must equal that of the good
  // picture drawn above.
  EXPECT_EQ(DrawnPixels(), c.pictureCleared ? 0 : before);
  EXPECT_TRUE(HiddenImageWhite());
}

// Each row changes one default field. EqualWindowBounds sets x2 to the default x1 of -1.5, so the
// window has no width. Nodal points of 1 and 102 are both refused. 1e39 fits a double but not a
// float, whose limit is about 3.4e38, and still counts as overflow for a bound; the angle needs
// 1e400, beyond a double, to fail. The names become test names, so they must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Settings, StartPipelineFailureTest,
    testing::Values(
        FailureCase{"UnbalancedFormula", PanelField::EditRov, "sin(x", msg::kBadExpression, false,
                    true},
        FailureCase{"BadNumberInFormula", PanelField::EditRov, "1..2*x", msg::kBadNumber, false,
                    true},
        FailureCase{"LogFailsAtFirstPoint", PanelField::EditRov, "ln(x)", msg::kBadLogArgument,
                    false, true},
        FailureCase{"DivisionMidGrid", PanelField::EditRov, "1/(x-y)", msg::kDivisionByZero, false,
                    true},
        FailureCase{"OverflowMidGrid", PanelField::EditRov, "exp(1000*x)", msg::kFloatOverflow,
                    false, true},
        FailureCase{"EqualWindowBounds", PanelField::EditX2, "-1.5", msg::kFloatDivisionByZero,
                    false, true},
        FailureCase{"OnePoint", PanelField::EditNodalPoints, "1", msg::kBadNodalPoints, false,
                    true},
        FailureCase{"TooManyPoints", PanelField::EditNodalPoints, "102", msg::kBadNodalPoints,
                    false, true},
        FailureCase{"ReversedBox", PanelField::EditDefX2, "-2", msg::kBadDefinitionSet, false,
                    true},
        FailureCase{"MalformedBound", PanelField::EditDefX1, "abc", msg::kBadNumber, true, false},
        FailureCase{"TrailingSpace", PanelField::EditAlfa, "60 ", msg::kBadNumber, true, false},
        FailureCase{"BoundTooLarge", PanelField::EditDefZ2, "1e39", msg::kFloatOverflow, true,
                    false},
        FailureCase{"AngleTooLarge", PanelField::EditBeta, "1e400", msg::kFloatOverflow, true,
                    false}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// The settings are texts, so they pass through the same conversion as typed panel fields.
struct ViewCase {
  const char* name;
  const char* alfa;
  const char* beta;
  const char* dist;
};

class StartPipelineViewTest : public StartPipelineTest,
                              public testing::WithParamInterface<ViewCase> {};

// Angles outside the usual ranges and extreme eye distances still give a
// picture: no message, no crash, and the hidden image stays white.
TEST_P(StartPipelineViewTest, AnyAngleOrDistanceGivesAPicture) {
  PanelFields fields = DefaultPanelFields();
  fields.EditAlfa = GetParam().alfa;
  fields.EditBeta = GetParam().beta;
  fields.EditD = GetParam().dist;
  const StartResult result = Run(fields);
  EXPECT_EQ(result.Message, "");
  // The count shows that a surface was built; it does not require a visible pixel, for instance
  // with the eye inside the box.
  EXPECT_GT(result.TriangleCount, 0);
  EXPECT_TRUE(HiddenImageWhite());
}

INSTANTIATE_TEST_SUITE_P(
    Views, StartPipelineViewTest,
    testing::Values(
        ViewCase{"AlfaZero", "0", "25", "15"}, ViewCase{"BetaZero", "60", "0", "15"},
        ViewCase{"BothZero", "0", "0", "15"}, ViewCase{"NegativeAlfa", "-300", "25", "15"},
        ViewCase{"NegativeBeta", "60", "-25", "15"}, ViewCase{"AlfaAbove360", "420", "25", "15"},
        ViewCase{"BetaAbove180", "60", "200", "15"}, ViewCase{"HugeAngle", "1e9", "1e9", "15"},
        ViewCase{"EyeAtOrigin", "60", "25", "0"}, ViewCase{"TinyDistance", "60", "25", "1e-9"},
        ViewCase{"EyeInsideBox", "60", "25", "0.5"}, ViewCase{"HugeDistance", "60", "25", "1e12"},
        ViewCase{"NegativeDistance", "60", "25", "-15"}),
    [](const testing::TestParamInfo<ViewCase>& info) { return info.param.name; });

// A full turn more or less shows the same view: the picture for -300 and
// 420 degrees matches the one for 60 degrees, so no angle mirrors it.
TEST_F(StartPipelineTest, FullTurnsGiveTheSamePicture) {
  PanelFields fields = DefaultPanelFields();
  ASSERT_EQ(Run(fields).Message, "");
  const std::vector<std::uint8_t> reference = PictureBytes();
  for (const char* alfa : {"-300", "420"}) {
    fields.EditAlfa = alfa;
    ASSERT_EQ(Run(fields).Message, "");
    const std::vector<std::uint8_t> turned = PictureBytes();
    std::size_t differing = 0;
    // Counts bytes, so one moved pixel can add up to three. With 1500-byte rows and 500 rows the
    // limit below is 7500 of 750000 bytes. Indexing by the reference's size relies on the picture
    // keeping its size between runs.
    for (std::size_t i = 0; i < reference.size(); ++i) differing += reference[i] != turned[i];
    // Rounding of the two ways of computing the frame may move a few edge pixels.
    EXPECT_LT(differing, reference.size() / 100) << alfa;
  }
}

TEST_F(StartPipelineTest, FailedRunLeavesTheViewSettingsItRead) {
  PanelFields fields = DefaultPanelFields();
  fields.EditD = "20";
  fields.EditRov = "sin(x";
  EXPECT_EQ(Run(fields).Message, msg::kBadExpression);
  // The formula fails only after the fields were converted and stored, so the new distance
  // remains.
  EXPECT_EQ(context_->View.CenterDist, 20.0);
  EXPECT_NE(context_->View.StepX, 0.0);  // the grid step is set before compiling
}

// Depth and Exact see nothing from the picture plane: Center Dist 0 is
// refused with its field before anything is cleared, the picture shown
// stays; the plain picture still draws from there, as it always has.
TEST_F(StartPipelineTest, DepthAndExactRefuseTheEyeInThePicturePlane) {
  ASSERT_EQ(Run(DefaultPanelFields()).Message, "");
  const std::vector<std::uint8_t> shown = PictureBytes();
  PanelFields fields = DefaultPanelFields();
  fields.EditD = "0";
  for (const bool exact : {false, true}) {
    PictureOptions options;
    // The first pass has Depth alone, the second Exact alone, so each must refuse the distance by
    // itself.
    options.Depth = !exact;
    options.Exact = exact;
    const StartResult result = RunStartPipeline(fields, options, *context_);
    EXPECT_EQ(result.Message, msg::kEyeInPicturePlane) << exact;
    EXPECT_TRUE(result.HasField);
    EXPECT_EQ(result.Field, PanelField::EditD);
    EXPECT_TRUE(PictureBytes() == shown) << "the picture shown before is kept";
  }
  EXPECT_EQ(Run(fields).Message, "");
}

}  // namespace
}  // namespace isoshade
