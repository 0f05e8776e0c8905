// The look in app: its texts read (and refused, naming the field), kept in
// a scene file and a link, drawn by a scene as typed, the lattice's fast
// pass held to its reference, and the lattice and the exact view agreeing
// on the colours of a sphere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/color_fields.h"
#include "app/frame_pipeline.h"
#include "app/read_scene.h"
#include "app/run_scene.h"
#include "app/scene_link.h"
#include "app/start_pipeline.h"
#include "app/write_scene.h"
#include "base/messages.h"
#include "engine_pictures.h"

namespace isoshade {
namespace {

using testing::Bytes;
using testing::NewContext;

TEST(ColorFields, ReadsEachFieldAndNamesTheOneAtFault) {
  struct Case {
    ColorFields Fields;
    std::string_view Message;
    ColorField Field;
  };
  const auto with = [](auto change) {
    ColorFields fields;
    fields.ColorBy = "height";
    change(fields);
    return fields;
  };
  const Case cases[] = {
      {ColorFields(), "", ColorField::ColorBy},
      {with([](ColorFields& f) { f.ColorBy = " gauss-curvature "; }), "", ColorField::ColorBy},
      {with([](ColorFields& f) { f.ColorBy = "sin(x*k)+y"; }), "", ColorField::ColorBy},
      {with([](ColorFields& f) { f.ColorRange = "-1.5, 2e1"; }), "", ColorField::ColorBy},
      {with([](ColorFields& f) { f.Contours = "10000"; }), "", ColorField::ColorBy},
      {with([](ColorFields& f) { f.ColorBy = "x+"; }), msg::kBadColorFormula, ColorField::ColorBy},
      {with([](ColorFields& f) { f.ColorBy = "curvature"; }), msg::kBadColorFormula,
       ColorField::ColorBy},
      {with([](ColorFields& f) { f.ColorAxis = "w"; }), msg::kBadColorAxis, ColorField::ColorAxis},
      {with([](ColorFields& f) { f.ColorMap = "jet"; }), msg::kBadColorMap, ColorField::ColorMap},
      {with([](ColorFields& f) { f.ColorRange = "1,1"; }), msg::kBadColorRange,
       ColorField::ColorRange},
      {with([](ColorFields& f) { f.ColorRange = "2,1"; }), msg::kBadColorRange,
       ColorField::ColorRange},
      {with([](ColorFields& f) { f.ColorRange = "1e400,2e400"; }), msg::kBadColorRange,
       ColorField::ColorRange},
      {with([](ColorFields& f) { f.ColorRange = "0"; }), msg::kBadColorRange,
       ColorField::ColorRange},
      {with([](ColorFields& f) { f.ColorRange = "0,"; }), msg::kBadColorRange,
       ColorField::ColorRange},
      {with([](ColorFields& f) { f.Contours = "10001"; }), msg::kBadContours, ColorField::Contours},
      {with([](ColorFields& f) { f.Contours = "-1"; }), msg::kBadContours, ColorField::Contours},
      {with([](ColorFields& f) {
         f.ColorBy = "";
         f.Contours = "3";
       }),
       msg::kColorNeedsColorBy, ColorField::Contours},
      {with([](ColorFields& f) {
         f.ColorBy = "";
         f.Legend = true;
       }),
       msg::kColorNeedsColorBy, ColorField::Legend},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fields.ColorBy + " | " + c.Fields.ColorAxis + " | " + c.Fields.ColorMap + " | " +
                 c.Fields.ColorRange + " | " + c.Fields.Contours);
    ColorOptions look;
    look.Contours = 77;  // kept on a message
    const ReadColorResult read = ReadColorOptions(c.Fields, look);
    EXPECT_EQ(read.Message, c.Message);
    if (!c.Message.empty()) {
      EXPECT_EQ(read.Field, c.Field);
      EXPECT_EQ(look.Contours, 77);
    }
  }

  ColorOptions look;
  ColorFields fields;
  fields.ColorBy = "x*y";
  fields.ColorAxis = "y";
  fields.ColorMap = "cool-warm";
  fields.ColorRange = "-2,0.5";
  fields.Contours = " 12 ";
  fields.Legend = true;
  ASSERT_EQ(ReadColorOptions(fields, look).Message, "");
  EXPECT_EQ(look.By, ColorBy::Formula);
  EXPECT_EQ(look.Formula, "x*y");
  EXPECT_EQ(look.Axis, 1);
  EXPECT_EQ(look.Map, ColorMapName::CoolWarm);
  EXPECT_TRUE(look.RangeGiven);
  EXPECT_EQ(look.Low, -2.0);
  EXPECT_EQ(look.High, 0.5);
  EXPECT_EQ(look.Contours, 12);
  EXPECT_TRUE(look.Legend);
}

Scene LookScene() {
  Scene scene;
  scene.Fields.EditRov = "x^2+y^2+z^2-1";
  scene.Picture.Color.ColorBy = "x*y+z";
  scene.Picture.Color.ColorMap = "lightness";
  scene.Picture.Color.ColorRange = "-1,1";
  scene.Picture.Color.Contours = "6";
  scene.Picture.Color.Legend = true;
  return scene;
}

TEST(ColorFields, KeptByASceneFileAndALinkAndDrawnAsTyped) {
  const Scene scene = LookScene();
  const std::string text = SceneText(scene);
  EXPECT_NE(text.find("[look]\ncolor_by = \"x*y+z\""), std::string::npos) << text;
  Scene read;
  ASSERT_EQ(ReadSceneText(text, "look.toml", read).Message, "");
  EXPECT_TRUE(read == scene) << text;
  Scene linked;
  const std::string link = SceneLink(scene);
  EXPECT_NE(link.find("look.contours=6"), std::string::npos) << link;
  ASSERT_EQ(ReadSceneLink(link, linked).Message, "");
  EXPECT_TRUE(linked == scene) << link;
  // A scene without a look writes no [look] table.
  EXPECT_EQ(SceneText(Scene()).find("[look]"), std::string::npos);

  auto fromScene = NewContext();
  ASSERT_EQ(RunScene(read, *fromScene).Message, "");
  auto typed = NewContext();
  typed->View.Surface = scene.Color;
  PictureOptions options;
  ASSERT_EQ(ReadColorOptions(scene.Picture.Color, options.Color).Message, "");
  ASSERT_EQ(RunStartPipeline(scene.Fields, options, *typed).Message, "");
  EXPECT_EQ(Bytes(fromScene->Images.Image), Bytes(typed->Images.Image));
  auto plain = NewContext();
  ASSERT_EQ(RunStartPipeline(scene.Fields, PictureOptions(), *plain).Message, "");
  EXPECT_NE(Bytes(plain->Images.Image), Bytes(typed->Images.Image));
}

TEST(ColorFields, TheLatticesFastPassIsItsReference) {
  const Scene scene = LookScene();
  for (const bool depth : {false, true}) {
    for (const char* by : {"height", "gauss-curvature", "ln(x+0.5)"}) {
      SCOPED_TRACE(std::string(by) + (depth ? " depth" : ""));
      PictureOptions options;
      options.Depth = depth;
      options.Width = options.Height = 120;
      ColorFields fields = scene.Picture.Color;
      fields.ColorBy = by;
      fields.ColorRange = "";
      ASSERT_EQ(ReadColorOptions(fields, options.Color).Message, "");
      auto fast = NewContext();
      auto reference = NewContext();
      const StartResult f = RunStartPipeline(scene.Fields, options, *fast, {}, PassForm::Fast);
      const StartResult r =
          RunStartPipeline(scene.Fields, options, *reference, {}, PassForm::Reference);
      ASSERT_EQ(f.Message, "");
      ASSERT_EQ(r.Message, "");
      EXPECT_EQ(Bytes(fast->Images.Image), Bytes(reference->Images.Image));
      EXPECT_EQ(f.NoColorValue, r.NoColorValue);
      EXPECT_EQ(f.NoColorValue > 0, by[0] == 'l');
    }
  }
}

// A frame that redraws the kept triangles (a turn: only the view moves)
// with a look draws what a fresh Start draws, in both views.
TEST(ColorFields, FramesDrawWhatAFreshStartDraws) {
  Scene scene = LookScene();
  for (const bool exact : {false, true}) {
    SCOPED_TRACE(exact ? "exact" : "lattice");
    PictureOptions options;
    options.Exact = exact;
    options.Width = options.Height = 160;
    ColorFields fields = scene.Picture.Color;
    fields.ColorBy = "gauss-curvature";
    fields.ColorRange = "";
    ASSERT_EQ(ReadColorOptions(fields, options.Color).Message, "");
    auto frames = NewContext();
    KeptSurface kept;
    PanelFields panel = scene.Fields;
    ASSERT_EQ(RunFramePipeline(panel, options, *frames, kept).Run.Message, "");
    panel.EditAlfa = "75";
    const FrameResult turned = RunFramePipeline(panel, options, *frames, kept);
    ASSERT_EQ(turned.Run.Message, "");
    EXPECT_FALSE(turned.Rebuilt);
    auto fresh = NewContext();
    ASSERT_EQ(RunStartPipeline(panel, options, *fresh).Message, "");
    EXPECT_EQ(Bytes(frames->Images.Image), Bytes(fresh->Images.Image));
  }
}

TEST(ColorFields, TheLatticeAndTheExactViewAgreeRegionByRegion) {
  Scene scene;
  scene.Fields.EditRov = "x^2+y^2+z^2-1";
  scene.Fields.EditNodalPoints = "61";
  PictureOptions options;
  options.Depth = true;
  options.Color.By = ColorBy::Height;
  options.Color.RangeGiven = true;
  options.Color.Low = -1.0;
  options.Color.High = 1.0;
  auto lattice = NewContext();
  ASSERT_EQ(RunStartPipeline(scene.Fields, options, *lattice).Message, "");
  options.Exact = true;
  auto exact = NewContext();
  ASSERT_EQ(RunStartPipeline(scene.Fields, options, *exact).Message, "");
  // Bands of rows: the mean colour of the pixels both draw as surface.
  const Bitmap24& a = lattice->Images.Image;
  const Bitmap24& b = exact->Images.Image;
  const auto background = [](const std::uint8_t* p) {
    return p[0] == 230 && p[1] == 255 && p[2] == 255;
  };
  int bands = 0;
  for (int band = 0; band < 10; ++band) {
    double sums[2][3] = {};
    int count = 0;
    for (int y = band * 50; y < band * 50 + 50; ++y) {
      for (int x = 0; x < 500; ++x) {
        const std::uint8_t* p = a.Row(y) + 3 * x;
        const std::uint8_t* q = b.Row(y) + 3 * x;
        if (background(p) || background(q)) continue;
        ++count;
        for (int c = 0; c < 3; ++c) {
          sums[0][c] += p[c];
          sums[1][c] += q[c];
        }
      }
    }
    if (count < 200) continue;
    ++bands;
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(sums[0][c] / count, sums[1][c] / count, 6.0)
          << "rows " << band * 50 << ".., channel " << c;
    }
  }
  EXPECT_GE(bands, 5);
}

// A tilted plane cut by a sphere (or not), coloured by height (z,
// viridis over a fixed range, level lines) or not, with the axes or not,
// read from the fields as every shell reads them.
PictureOptions ClippedColorOptions(bool exact, bool clip, bool color, bool axes) {
  PictureFields fields;
  fields.Size = "96";
  fields.Exact = exact;
  fields.Depth = !exact;
  if (clip) fields.Clip.Sphere = "0.1,0.2,0,0.9";
  fields.Axes = axes;
  if (color) {
    fields.Color.ColorBy = "height";
    fields.Color.ColorMap = "viridis";
    fields.Color.ColorRange = "-1.1,1.1";
    fields.Color.Contours = "4";
  }
  PictureOptions options;
  EXPECT_EQ(ReadPictureOptions(fields, options).Message, "");
  return options;
}

bool IsBackground(const Bitmap24& image, int x, int y) {
  const std::uint8_t* p = image.Row(y) + 3 * x;
  return p[0] == 230 && p[1] == 255 && p[2] == 255;
}

bool SamePixel(const Bitmap24& a, const Bitmap24& b, int x, int y) {
  return std::memcmp(a.Row(y) + 3 * x, b.Row(y) + 3 * x, 3) == 0;
}

// Colour, a clip sphere and axes together, in both views: the clipped
// picture without colour draws the same pixels (the clip's outline and the
// axes hold); away from the cut each pixel is the unclipped coloured
// picture's (the values follow the points drawn, not the store's order);
// and viridis's green against its blue (a ratio the light keeps) grows
// from the bottom of the plane to its top, as its height does.
TEST(ColorFields, ColourByHeightWithAClipSphereAndAxesInBothViews) {
  constexpr int kSide = 96;
  constexpr int kNearCut = 6;  // the lattice's cut triangles reach this far
  PanelFields panel = DefaultPanelFields();
  panel.EditRov = "x+0.3*y+0.2*z-0.1";
  panel.EditNodalPoints = "31";
  for (const bool exact : {false, true}) {
    SCOPED_TRACE(exact ? "exact" : "lattice");
    const auto draw = [&](bool clip, bool color, bool axes) {
      auto context = NewContext();
      EXPECT_EQ(
          RunStartPipeline(panel, ClippedColorOptions(exact, clip, color, axes), *context).Message,
          "");
      return context;
    };
    const auto colored = draw(true, true, true);
    const auto plain = draw(true, false, true);
    const auto whole = draw(false, true, true);
    const auto noAxes = draw(true, true, false);
    const Bitmap24& a = colored->Images.Image;
    const Bitmap24& w = whole->Images.Image;
    const auto cut = [&](int x, int y) { return IsBackground(a, x, y) && !IsBackground(w, x, y); };
    int outline = 0, cutPixels = 0, farFromCut = 0, unlikeWhole = 0;
    // Rows of surface pixels off the axes: their summed green / blue.
    std::vector<double> ratio(kSide, 0.0);
    std::vector<int> count(kSide, 0);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        outline += IsBackground(a, x, y) != IsBackground(plain->Images.Image, x, y);
        cutPixels += cut(x, y);
        if (IsBackground(a, x, y)) continue;
        bool near = false;
        for (int v = std::max(0, y - kNearCut); v <= std::min(kSide - 1, y + kNearCut); ++v) {
          for (int u = std::max(0, x - kNearCut); u <= std::min(kSide - 1, x + kNearCut); ++u) {
            near = near || cut(u, v);
          }
        }
        if (!near) {
          ++farFromCut;
          unlikeWhole += !SamePixel(a, w, x, y);
        }
        if (!SamePixel(a, noAxes->Images.Image, x, y)) continue;
        const std::uint8_t* p = a.Row(y) + 3 * x;
        ratio[static_cast<std::size_t>(y)] += (p[1] + 1.0) / (p[0] + 1.0);
        ++count[static_cast<std::size_t>(y)];
      }
    }
    EXPECT_EQ(outline, 0);
    EXPECT_GT(cutPixels, kSide * 4);
    EXPECT_GT(farFromCut, kSide * 4);
    EXPECT_EQ(unlikeWhole, 0);
    // The mean ratio of the upper third of the rows that show the plane
    // against the lower third's.
    int top = -1, bottom = -1;
    for (int y = 0; y < kSide; ++y) {
      if (count[static_cast<std::size_t>(y)] < 4) continue;
      if (top < 0) top = y;
      bottom = y;
    }
    ASSERT_GT(bottom - top, 30);
    double thirds[2] = {0.0, 0.0};
    int rows[2] = {0, 0};
    for (int y = top; y <= bottom; ++y) {
      const std::size_t row = static_cast<std::size_t>(y);
      const int third = y < top + (bottom - top) / 3 ? 0 : y > bottom - (bottom - top) / 3 ? 1 : -1;
      if (count[row] < 4 || third < 0) continue;
      thirds[third] += ratio[row] / count[row];
      ++rows[third];
    }
    ASSERT_GT(rows[0], 0);
    ASSERT_GT(rows[1], 0);
    EXPECT_GT(thirds[0] / rows[0], 1.5 * (thirds[1] / rows[1]));
  }
}

// The legend is drawn over the axes and the box in both views: where it
// changes the picture, the picture with the lines too is the one without.
TEST(ColorFields, TheLegendStaysOverTheLines) {
  PanelFields panel = DefaultPanelFields();
  panel.EditRov = "x^2+y^2+z^2-0.5";
  for (const bool exact : {false, true}) {
    SCOPED_TRACE(exact ? "exact" : "lattice");
    const auto draw = [&](bool legend, bool lines) {
      PictureFields fields;
      fields.Size = "160";
      fields.Exact = exact;
      fields.Axes = lines;
      fields.Box = lines;
      fields.Color.ColorBy = "height";
      fields.Color.Legend = legend;
      PictureOptions options;
      EXPECT_EQ(ReadPictureOptions(fields, options).Message, "");
      auto context = NewContext();
      EXPECT_EQ(RunStartPipeline(panel, options, *context).Message, "");
      return context;
    };
    const auto both = draw(true, true);
    const auto legend = draw(true, false);
    const auto lines = draw(false, true);
    const auto neither = draw(false, false);
    int legendPixels = 0, linesUnderIt = 0, differ = 0;
    for (int y = 0; y < 160; ++y) {
      for (int x = 0; x < 160; ++x) {
        if (SamePixel(legend->Images.Image, neither->Images.Image, x, y)) continue;
        ++legendPixels;
        linesUnderIt += !SamePixel(lines->Images.Image, neither->Images.Image, x, y);
        differ += !SamePixel(both->Images.Image, legend->Images.Image, x, y);
      }
    }
    EXPECT_GT(legendPixels, 500);
    EXPECT_GT(linesUnderIt, 0);
    EXPECT_EQ(differ, 0);
  }
}

}  // namespace
}  // namespace isoshade
