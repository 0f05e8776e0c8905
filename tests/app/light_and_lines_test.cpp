// The look's light and lines through the Start command, in both views:
// the box's corners where the projection puts them, a box edge behind a
// sphere dashed, the highlight's peak at the half-vector, the second
// light, the look's texts and their scene keys and links.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/engine_context.h"
#include "app/look_fields.h"
#include "app/picture_fields.h"
#include "app/read_scene.h"
#include "app/scene_link.h"
#include "app/start_pipeline.h"
#include "app/write_scene.h"
#include "base/messages.h"
#include "raster/view_images.h"
#include "view/draw_overlay.h"
#include "view/vertex_stages.h"

namespace isoshade {
namespace {

// Rgb lists red, green, blue, while the image stores blue first, so in its rows this colour is the
// byte triple 230, 255, 255. The scans below skip pixels of exactly this colour, so a surface
// pixel that matched it would be left out too.
constexpr Rgb kBackground{255, 255, 230};

// Name goes into failure messages alone; Exact and Depth are copied into the PictureOptions of a
// run.
struct Look {
  const char* Name;
  bool Exact;
  bool Depth;
};
// The order matters: the highlight and second-light tests pick entries 0 and 2 by index to run
// without Depth. Put a new look at the end, or change those indices as well.
constexpr Look kLooks[] = {
    {"lattice", false, false}, {"lattice, Depth", false, true}, {"exact", true, false}};

// gtest builds a new fixture for each TEST_F, so no picture passes from one test to the next.
// Within a test every Run draws into the same context_, and Pixel, PixelOf and NearColor answer
// for the latest run.
class LightAndLinesTest : public testing::Test {
 protected:
  LightAndLinesTest() : context_(std::make_unique<EngineContext>()) {
    PrepareViewWindow(*context_);
  }

  // ASSERT_EQ returns from this helper alone: a refused run is recorded as a failure, but the
  // calling test goes on with whatever context_ then holds.
  void Run(const PanelFields& fields, const PictureOptions& options) {
    const StartResult result = RunStartPipeline(fields, options, *context_);
    ASSERT_EQ(result.Message, "");
  }

  Rgb Pixel(int x, int y) const { return ReadPixel(context_->Images, {x, y}); }

  // The pixel of a scene point as the lattice's projection puts it.
  bool PixelOf(const Vector3D& p, PixelPoint& pixel) const {
    // The stages are built anew on each call from the settings and view of the moment, so a point
    // must be projected after the Run whose picture it is compared with.
    return VertexStages(context_->Settings, context_->View).ScenePixel(p, pixel);
  }

  // Looks at the pixel and its eight neighbours, so a line drawn one pixel off its computed place
  // still counts. The colour must match exactly. Neighbours outside the 500 by 500 picture are
  // skipped: at (0, 0) four pixels are read.
  bool NearColor(PixelPoint p, Rgb color) const {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = p.X + dx;
        const int y = p.Y + dy;
        if (x >= 0 && y >= 0 && x < 500 && y < 500 && Pixel(x, y) == color) return true;
      }
    }
    return false;
  }

  std::unique_ptr<EngineContext> context_;
};

// The cube from -0.8 to 0.8 is typed here as text and rebuilt as numbers in the tests' corner
// formulas; the two must change together, or the expected corners leave the drawn box.
PanelFields BoxFields(const char* formula, const char* alfa, const char* beta, const char* dist) {
  PanelFields fields = DefaultPanelFields();
  fields.EditRov = formula;
  fields.EditDefX1 = fields.EditDefY1 = fields.EditDefZ1 = "-0.8";
  fields.EditDefX2 = fields.EditDefY2 = fields.EditDefZ2 = "0.8";
  fields.EditNodalPoints = "31";
  fields.EditAlfa = alfa;
  fields.EditBeta = beta;
  fields.EditD = dist;
  return fields;
}

TEST_F(LightAndLinesTest, BoxCornersLieWhereTheProjectionPutsThem) {
  const std::pair<const char*, const char*> angles[] = {
      {"60", "25"}, {"0", "0"}, {"135", "-40"}, {"-80", "70"}, {"200", "10"}};
  for (const Look& look : kLooks) {
    for (const auto& [alfa, beta] : angles) {
      for (const char* dist : {"15", "4"}) {
        // No surface in the box: the lines alone.
        PictureOptions options;
        options.Box = true;
        options.Exact = look.Exact;
        options.Depth = look.Depth;
        Run(BoxFields("x^2+y^2+z^2+1", alfa, beta, dist), options);
        int seen = 0;
        for (int c = 0; c < 8; ++c) {
          // The bits of c choose the corner: bit 0 the sign of X, bit 1 of Y, bit 2 of Z. So c = 5
          // is (0.8, -0.8, 0.8).
          const Vector3D corner{c & 1 ? 0.8 : -0.8, c & 2 ? 0.8 : -0.8, c & 4 ? 0.8 : -0.8};
          PixelPoint p;
          ASSERT_TRUE(PixelOf(corner, p));
          // Corners off the picture or on its outermost pixels are passed over, which leaves
          // NearColor its full three by three square for the rest.
          if (p.X < 1 || p.Y < 1 || p.X > 498 || p.Y > 498) continue;
          ++seen;
          EXPECT_TRUE(NearColor(p, kBoxColor))
              << look.Name << ", alfa " << alfa << " beta " << beta << " dist " << dist
              << ", corner " << c << " at " << p.X << ", " << p.Y;
        }
        // Without this floor a view that put every corner outside the picture would pass with
        // nothing checked.
        EXPECT_GE(seen, 4) << alfa << " " << beta << " " << dist;
      }
    }
  }
}

// Whether the sight line from the eye to p passes through the sphere of
// radius r about the origin before p, and how far (in the sphere's radius)
// it passes from its outline: samples near the outline are left out.
std::pair<bool, double> BehindSphere(const Vector3D& eye, const Vector3D& p, double r) {
  // p must differ from the eye, as its distance is divided by below.
  const Vector3D d{p.X - eye.X, p.Y - eye.Y, p.Z - eye.Z};
  const double length = std::sqrt(d.X * d.X + d.Y * d.Y + d.Z * d.Z);
  const Vector3D u{d.X / length, d.Y / length, d.Z / length};
  // The distance along the sight line to its point nearest the origin. With the eye at (10, 0, 0)
  // and p at (-0.8, 0, 0) it is 10, less than the length 10.8, and the miss is 0, so p is behind.
  // With p at (0.8, 0, 0) the length is 9.2 and p is in front.
  const double along = -(eye.X * u.X + eye.Y * u.Y + eye.Z * u.Z);
  const Vector3D closest{eye.X + along * u.X, eye.Y + along * u.Y, eye.Z + along * u.Z};
  const double miss =
      std::sqrt(closest.X * closest.X + closest.Y * closest.Y + closest.Z * closest.Z);
  // Comparing with the nearest point rather than the sphere's surface is enough because p lies
  // outside the sphere: box edges come no closer to the origin than about 1.13, against a radius
  // of 0.7.
  return {miss < r && along < length, std::fabs(miss - r)};
}

TEST_F(LightAndLinesTest, BoxEdgesBehindASphereAreDashedAndTheOthersSolid) {
  constexpr double kRadius = 0.7;
  for (const Look& look : kLooks) {
    PictureOptions options;
    options.Box = true;
    options.Exact = look.Exact;
    options.Depth = look.Depth;
    // 0,49 is kRadius squared, written with a decimal comma; BehindSphere decides by kRadius, so a
    // new radius must be entered in both places.
    PanelFields fields = BoxFields("x^2+y^2+z^2-0,49", "60", "25", "15");
    fields.EditNodalPoints = "41";
    Run(fields, options);
    // Read after Run, so that it is the eye of the picture just drawn.
    const Vector3D eye = context_->View.Eye;
    std::set<std::pair<int, int>> hidden;
    std::set<std::pair<int, int>> shown;
    for (int c = 0; c < 8; ++c) {
      // Each edge is walked once, from the end whose bit is clear: corner 0 leads to 1, 2 and 4,
      // corner 1 to 3 and 5, corner 7 to none, twelve edges in all.
      for (int bit = 1; bit < 8; bit <<= 1) {
        if ((c & bit) != 0) continue;
        const int d = c | bit;
        const auto at = [](int k) {
          return Vector3D{k & 1 ? 0.8 : -0.8, k & 2 ? 0.8 : -0.8, k & 4 ? 0.8 : -0.8};
        };
        const Vector3D a = at(c);
        const Vector3D b = at(d);
        for (int i = 20; i <= 980; ++i) {  // the corners' neighbourhoods left out
          const double s = i / 1000.0;
          const Vector3D p{a.X + (b.X - a.X) * s, a.Y + (b.Y - a.Y) * s, a.Z + (b.Z - a.Z) * s};
          const auto [behind, outline] = BehindSphere(eye, p, kRadius);
          if (outline < 0.05) continue;
          PixelPoint q;
          // Neighbouring samples often land on one pixel; the sets keep it once, so the shares
          // below count pixels and not samples.
          ASSERT_TRUE(PixelOf(p, q));
          (behind ? hidden : shown).insert({q.X, q.Y});
        }
      }
    }
    // A pixel where a hidden and a shown edge cross is neither.
    for (const auto& p : shown) hidden.erase(p);
    ASSERT_GT(hidden.size(), 100u) << look.Name;
    int hiddenDrawn = 0;
    // Hidden pixels are read exactly, without NearColor's tolerance, which would count the gap
    // pixels next to a dash as drawn and blur dashed into solid.
    for (const auto& [x, y] : hidden) hiddenDrawn += Pixel(x, y) == kBoxColor ? 1 : 0;
    int shownDrawn = 0;
    for (const auto& [x, y] : shown) shownDrawn += NearColor({x, y}, kBoxColor) ? 1 : 0;
    EXPECT_GE(shownDrawn, static_cast<int>(shown.size()) * 99 / 100) << look.Name;
    // Dashes: about half of the hidden line's pixels drawn, never all of
    // them (a pixel of the line may lie one off the point's own pixel).
    EXPECT_GT(hiddenDrawn, static_cast<int>(hidden.size()) / 5) << look.Name;
    // With 300 hidden pixels, more than 60 and fewer than 200 must be drawn. A solid line fails
    // here, and a line left out altogether fails the check before.
    EXPECT_LT(hiddenDrawn, static_cast<int>(hidden.size()) * 2 / 3) << look.Name;
  }
}

// The point of the unit sphere whose normal is the half-vector between
// the directions to the light (on the eye's side) and to the far eye (the
// view normal).
Vector3D HighlightPoint(const ViewState& view) {
  Vector3D light = view.LightDir;
  const Vector3D& v = view.ViewNormal;
  // A light pointing away from the eye is turned round first. The dot product is then not
  // negative, so the sum below cannot cancel to zero length.
  if (light.X * v.X + light.Y * v.Y + light.Z * v.Z < 0.0) {
    light = Vector3D{-light.X, -light.Y, -light.Z};
  }
  const Vector3D h{light.X + v.X, light.Y + v.Y, light.Z + v.Z};
  const double length = std::sqrt(h.X * h.X + h.Y * h.Y + h.Z * h.Z);
  // On a unit sphere about the origin a point equals its own normal, so the normalised half-vector
  // is already the point sought.
  return Vector3D{h.X / length, h.Y / length, h.Z / length};
}

TEST_F(LightAndLinesTest, TheHighlightPeaksWhereTheNormalIsTheHalfVector) {
  const std::pair<const char*, const char*> lights[] = {{"30", "30"}, {"-20", "50"}, {"100", "0"}};
  for (const Look& look : {kLooks[0], kLooks[2]}) {
    for (const auto& [alfa, beta] : lights) {
      PanelFields fields = DefaultPanelFields();
      fields.EditRov = "x^2+y^2+z^2-1";
      fields.EditNodalPoints = "61";
      fields.EditAlfaLight = alfa;
      fields.EditBetaLight = beta;
      PictureOptions options;
      options.Exact = look.Exact;
      options.Specular = 200.0;
      Run(fields, options);
      // Two passes: the first finds the brightest sum of the three channels, the second averages
      // the positions of the pixels within 3 of it. A peak of 765 takes in sums from 762 up, so a
      // flat, saturated highlight gives its centre and not whichever pixel came first.
      int best = 0;
      for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 500; ++x) {
          const Rgb c = Pixel(x, y);
          if (c != kBackground) best = std::max(best, c.Red + c.Green + c.Blue);
        }
      }
      double sx = 0.0;
      double sy = 0.0;
      int count = 0;
      for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 500; ++x) {
          const Rgb c = Pixel(x, y);
          if (c != kBackground && c.Red + c.Green + c.Blue >= best - 3) {
            sx += x;
            sy += y;
            ++count;
          }
        }
      }
      // Guards the divisions below; count stays 0 when the picture holds nothing but background.
      ASSERT_GT(count, 0);
      PixelPoint expected;
      ASSERT_TRUE(PixelOf(HighlightPoint(context_->View), expected));
      const double off = std::hypot(sx / count - expected.X, sy / count - expected.Y);
      EXPECT_LT(off, look.Exact ? 1.5 : 5.0)
          << look.Name << ", light " << alfa << ", " << beta << ": peak at " << sx / count << ", "
          << sy / count << ", half-vector at " << expected.X << ", " << expected.Y;
      EXPECT_GT(best, 700) << look.Name;  // white added: brighter than the colour alone
    }
  }
}

TEST_F(LightAndLinesTest, TheSecondLightBrightensWhatTheFirstLeavesDark) {
  for (const Look& look : {kLooks[0], kLooks[2]}) {
    PanelFields fields = DefaultPanelFields();
    fields.EditRov = "x^2+y^2+z^2-1";
    PictureOptions options;
    options.Exact = look.Exact;
    Run(fields, options);
    // Held by value, because the second Run draws into the same context_ and the comparison needs
    // both pictures.
    const Bitmap24 one = context_->Images.Image;
    options.SecondLight = true;
    options.AlfaLight2 = 120.0;  // across the first light (30, 30)
    options.BetaLight2 = 0.0;
    Run(fields, options);
    int darkBefore = 0;
    int litNow = 0;
    for (int y = 0; y < 500; ++y) {
      for (int x = 0; x < 500; ++x) {
        const Rgb now = Pixel(x, y);
        const std::uint8_t* b = one.Row(y) + 3 * x;
        // The row's bytes run blue, green, red, hence the reversed indices.
        const Rgb before{b[2], b[1], b[0]};
        if (before == kBackground) continue;
        // A second light may add to a pixel but not darken it; this is checked on every pixel the
        // surface covered before.
        ASSERT_GE(now.Blue, before.Blue) << look.Name << " at " << x << ", " << y;
        if (before.Blue < 40) {
          ++darkBefore;
          litNow += now.Blue > 120 ? 1 : 0;
        }
      }
    }
    EXPECT_GT(darkBefore, 100) << look.Name;
    // Of the pixels with blue below 40 under one light, more than a third must now exceed 120:
    // with 300 dark pixels, at least 101.
    EXPECT_GT(litNow, darkBefore / 3) << look.Name;
  }
}

TEST(LookFieldsTest, BadTextsNameTheirFieldAndChangeNothing) {
  const std::pair<const char*, const char*> badSpecular[] = {
      {"-1", ""}, {"nan", ""}, {"1e999", ""}, {"10001", ""}, {"abc", ""}, {"", ""}, {"4,5", ""}};
  // Specular is a readable 0 in each row, so the refusal can come from Light2 alone.
  const std::pair<const char*, const char*> badLight2[] = {
      {"0", "abc"},      {"0", "30"},      {"0", "30,"},  {"0", ",30"},
      {"0", "30,40,50"}, {"0", "1e999,0"}, {"0", "nan,0"}};
  // Both arrays must have the same number of rows, now seven: std::span takes the length into its
  // type, and a braced list needs elements of one type. A row added to one table needs a row in
  // the other.
  for (const auto& cases : {std::span(badSpecular), std::span(badLight2)}) {
    for (const auto& [specular, light2] : cases) {
      PictureFields fields;
      fields.Specular = specular;
      fields.Light2 = light2;
      PictureOptions options;
      options.Ambient = 0.25;  // a mark: left as it was
      const ReadPictureResult read = ReadPictureOptions(fields, options);
      // Tells which table is being walked by the address of its first row.
      const bool onSpecular = &cases[0] == &badSpecular[0];
      EXPECT_EQ(read.Message, onSpecular ? msg::kBadSpecular : msg::kBadLight2)
          << specular << " / " << light2;
      ASSERT_TRUE(read.Look.has_value());
      EXPECT_EQ(*read.Look, onSpecular ? LookField::Specular : LookField::Light2);
      // Compares the whole struct with a fresh one carrying the same mark, so a field written
      // before the fault was found would show up.
      EXPECT_EQ(options, [] {
        PictureOptions marked;
        marked.Ambient = 0.25;
        return marked;
      }());
    }
  }
  PictureFields good;
  good.Specular = " 40 ";
  // One text sets three options: SecondLight and both angles.
  good.Light2 = "-120, 15.5";
  good.Axes = true;
  PictureOptions options;
  ASSERT_EQ(ReadPictureOptions(good, options).Message, "");
  EXPECT_EQ(options.Specular, 40.0);
  EXPECT_TRUE(options.SecondLight);
  EXPECT_EQ(options.AlfaLight2, -120.0);
  EXPECT_EQ(options.BetaLight2, 15.5);
  EXPECT_TRUE(options.Axes);
  EXPECT_FALSE(options.Box);
}

TEST(LookSceneKeysTest, ScenesAndLinksKeepTheLookAndWriteNothingWithoutIt) {
  Scene scene;
  const std::string plain = SceneText(scene, nullptr);
  EXPECT_EQ(plain.find("[look]"), std::string::npos);
  EXPECT_EQ(SceneLink(scene).find("look."), std::string::npos);

  // Some texts here are no valid look, such as "abc" or "1,2,3". Scenes and links carry the text
  // as typed, down to the leading space of " 7"; judging it is left to ReadPictureOptions.
  const std::pair<const char*, const char*> looks[] = {
      {"40", "120,-30"}, {"2.5", ""}, {"0", "1e-3,0"}, {"abc", "x,y"}, {" 7", "1,2,3"}};
  for (const auto& [specular, light2] : looks) {
    Scene look;
    look.Picture.Specular = specular;
    look.Picture.Light2 = light2;
    look.Picture.Axes = true;
    // Box is on just for the row with an empty light2, so both of its values make the round trip.
    look.Picture.Box = std::string(light2).empty();
    std::string fault;
    const std::string text = SceneText(look, &fault);
    ASSERT_EQ(fault, "");
    Scene back;
    ASSERT_EQ(ReadSceneText(text, "look.toml", back).Message, "") << text;
    EXPECT_EQ(back.Picture, look.Picture) << text;
    const std::string link = SceneLink(look, &fault);
    ASSERT_EQ(fault, "") << specular << " " << light2;
    Scene fromLink;
    ASSERT_EQ(ReadSceneLink(link, fromLink).Message, "") << link;
    EXPECT_EQ(fromLink.Picture, look.Picture) << link;
  }
  // As a person writes them: bare numbers and an array.
  Scene typed;
  ASSERT_EQ(ReadSceneText("format = 1\n[look]\naxes = true\nspecular = 40\nlight2 = [30.5, -20]\n",
                          "typed.toml", typed)
                .Message,
            "");
  EXPECT_EQ(typed.Picture.Specular, "40");
  // The array becomes the field's text, joined by a comma without the space that was typed.
  EXPECT_EQ(typed.Picture.Light2, "30.5,-20");
  EXPECT_TRUE(typed.Picture.Axes);

  // The reported line is 3 because the faulty key follows "format = 1" and "[look]" in the text
  // built below.
  const std::pair<const char*, const char*> malformed[] = {
      {"specular = true", "typed.toml:3: key 'look.specular': must be a number, not a boolean"},
      {"light2 = [1]",
       "typed.toml:3: key 'look.light2': must be [ALFA, BETA], two numbers in degrees, not "
       "another array"},
      {"light2 = 5",
       "typed.toml:3: key 'look.light2': must be [ALFA, BETA], two numbers in "
       "degrees, not an integer"},
  };
  for (const auto& [line, message] : malformed) {
    Scene bad;
    EXPECT_EQ(
        ReadSceneText(std::string("format = 1\n[look]\n") + line + "\n", "typed.toml", bad).Message,
        message);
  }
}

}  // namespace
}  // namespace isoshade
