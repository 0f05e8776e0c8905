// The clip region in both views: its texts (every fault named by its
// field), the exact picture clipped by a sphere against rays cut by hand,
// the lattice's outline against the exact one for each kind of region,
// caps, and scene files and links that carry a [clip] table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/clip_fields.h"
#include "app/read_scene.h"
#include "app/scene_link.h"
#include "app/start_pipeline.h"
#include "app/write_scene.h"
#include "base/messages.h"
#include "engine_pictures.h"
#include "formula/compile_postfix.h"
#include "trace/draw_exact_picture.h"
#include "trace/first_hit.h"
#include "view/option_stages.h"

namespace isoshade {
namespace {

using testing::Bytes;
using testing::NewContext;

constexpr int kSide = 64;

// The clip fields with these texts (the rest empty).
ClipFields Clip(std::string sphere, std::string box = "", std::string planes = "",
                std::string formula = "", bool caps = false) {
  ClipFields fields;
  fields.Sphere = std::move(sphere);
  fields.Box = std::move(box);
  fields.Planes = std::move(planes);
  fields.Formula = std::move(formula);
  fields.Caps = caps;
  return fields;
}

PictureOptions Options(bool exact, const ClipFields& clip) {
  PictureFields fields;
  fields.Size = std::to_string(kSide);
  fields.Exact = exact;
  fields.Depth = !exact;
  fields.Clip = clip;
  PictureOptions options;
  EXPECT_EQ(ReadPictureOptions(fields, options).Message, "");
  return options;
}

PanelFields Surface(const std::string& formula) {
  PanelFields fields = DefaultPanelFields();
  fields.EditRov = formula;
  fields.EditNodalPoints = "31";
  return fields;
}

bool Background(const Bitmap24& image, int x, int y) {
  const std::uint8_t* p = image.Row(y) + 3 * x;
  return p[0] == 230 && p[1] == 255 && p[2] == 255;
}

// The back colour (255, 160, 40) at some brightness.
bool BackColoured(const Bitmap24& image, int x, int y) {
  const std::uint8_t* p = image.Row(y) + 3 * x;
  return !Background(image, x, y) && p[2] > 0 && std::abs(p[1] - p[2] * 160.0 / 255) <= 1.5 &&
         std::abs(p[0] - p[2] * 40.0 / 255) <= 1.5;
}

// The pixels where `is` tells a from b, each of which should have a pixel
// beside it (of the eight around) where `is` tells otherwise in a: those
// not on a's outline.
template <typename Is>
int OffTheOutline(const Bitmap24& a, const Bitmap24& b, Is is) {
  int off = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      if (is(a, x, y) == is(b, x, y)) continue;
      bool beside = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u < 0 || v < 0 || u >= kSide || v >= kSide) continue;
          beside = beside || is(a, u, v) != is(a, x, y);
        }
      }
      off += !beside;
    }
  }
  return off;
}

TEST(ReadClipRegion, BadTextsNameTheirField) {
  struct Case {
    ClipFields Fields;
    std::string_view Message;
    ClipField Field;
  };
  const Case cases[] = {
      {Clip("0,0,0,0"), msg::kBadClipSphere, ClipField::Sphere},
      {Clip("0,0,0,-1"), msg::kBadClipSphere, ClipField::Sphere},
      {Clip("0,0,nan,1"), msg::kBadClipSphere, ClipField::Sphere},
      {Clip("0,0,0"), msg::kBadClipSphere, ClipField::Sphere},
      {Clip("0,0,0,1,2"), msg::kBadClipSphere, ClipField::Sphere},
      {Clip("0;0;0;1"), msg::kBadClipSphere, ClipField::Sphere},
      {Clip("", "1,0,0,1,0,1"), msg::kBadClipBox, ClipField::Box},
      {Clip("", "0,1,0,1,0,0"), msg::kBadClipBox, ClipField::Box},
      {Clip("", "0,1,0,1"), msg::kBadClipBox, ClipField::Box},
      {Clip("", "", "0,0,0,1"), msg::kBadClipPlane, ClipField::Planes},
      {Clip("", "", "1,0,0,0;1,0,x,0"), msg::kBadClipPlane, ClipField::Planes},
      {Clip("", "", "1,0,0"), msg::kBadClipPlane, ClipField::Planes},
      {Clip("", "", "", "x+"), msg::kEvalBadExpression, ClipField::Formula},
      {Clip("", "", "", "x+y)"), msg::kBadExpression, ClipField::Formula},
      {Clip("", "", "", "w"), msg::kBadExpression, ClipField::Formula},
      // The first field at fault is named: the sphere before the box.
      {Clip("0,0,0,0", "1,0,0,1,0,1"), msg::kBadClipSphere, ClipField::Sphere},
  };
  for (const Case& c : cases) {
    ClipRegion region;
    region.Caps = true;  // left as it was
    const ReadClipResult read = ReadClipRegion(c.Fields, region);
    EXPECT_EQ(read.Message, c.Message) << c.Fields.Sphere << c.Fields.Box << c.Fields.Planes;
    EXPECT_EQ(read.Field, c.Field) << read.Message;
    EXPECT_TRUE(region.Caps && !region.Active());
  }
  ClipFields many;
  for (int i = 0; i <= kMaxClipPlanes; ++i) many.Planes.append(i > 0 ? ";" : "").append("1,0,0,1");
  ClipRegion region;
  const ReadClipResult read = ReadClipRegion(many, region);
  EXPECT_EQ(read.Message, msg::kTooManyClipPlanes);
  EXPECT_EQ(read.Field, ClipField::Planes);

  // Through the picture options the fault says it lies in the clip.
  PictureFields fields;
  fields.Clip.Box = "0,1,0,1,1,0";
  PictureOptions options;
  const ReadPictureResult picture = ReadPictureOptions(fields, options);
  EXPECT_EQ(picture.Message, msg::kBadClipBox);
  EXPECT_TRUE(picture.InClip);
  EXPECT_EQ(picture.Clip, ClipField::Box);
}

TEST(ReadClipRegion, GoodTextsGiveTheRegion) {
  const ClipFields fields =
      Clip(" 1, 2 ,3,0.5 ", "-1,1,-2,2,-3,3", "1,0,0,0.25; 0,-1,0,1;", "x^2-k", true);
  ClipRegion region;
  ASSERT_EQ(ReadClipRegion(fields, region).Message, "");
  EXPECT_TRUE(region.HasSphere && region.HasBox && region.Caps);
  EXPECT_EQ(region.Center, (std::array<double, 3>{1, 2, 3}));
  EXPECT_EQ(region.Radius, 0.5);
  EXPECT_EQ(region.Low, (std::array<double, 3>{-1, -2, -3}));
  EXPECT_EQ(region.High, (std::array<double, 3>{1, 2, 3}));
  ASSERT_EQ(region.PlaneCount, 2);
  EXPECT_EQ(region.Planes[1], (ClipPlane{0, -1, 0, 1}));
  EXPECT_EQ(region.Formula, "x^2-k");
  EXPECT_EQ(NormalClipFields(fields).Planes, "1,0,0,0.25;0,-1,0,1");
  EXPECT_EQ(NormalClipFields(fields).Sphere, "1,2,3,0.5");
}

TEST(ClipRun, ARegionOutsideTheBoxIsRefusedBeforeAnythingIsCleared) {
  for (const ClipFields& clip :
       {Clip("5,5,5,1"), Clip("", "2,3,-1,1,-1,1"), Clip("", "", "1,0,0,-3")}) {
    for (const bool exact : {false, true}) {
      auto context = NewContext();
      const std::vector<std::uint8_t> before = Bytes(context->Images.Image);
      const StartResult run =
          RunStartPipeline(Surface("x^2+y^2+z^2-1"), Options(exact, clip), *context);
      EXPECT_EQ(run.Message, msg::kClipRegionEmpty);
      EXPECT_EQ(Bytes(context->Images.Image), before);
    }
  }
}

// The exact picture clipped by a sphere, and the same drawn pixel by pixel
// from each ray's segment in the box cut to the sphere by hand, searched by
// FirstHitOn: the same hit or miss on every pixel, the same colour but
// where the fast pass's row polynomials give a depth a rounding apart.
TEST(ClipRun, AnExactPictureClippedByASphereIsItsRaysCutByHand) {
  const PanelFields fields = Surface("x^4+y^4+z^4-x^2-y^2-z^2+0.3");  // a quartic of blobs
  const ClipFields clip = Clip("0.3,-0.2,0.4,0.9");
  auto context = NewContext();
  const PictureOptions options = Options(true, clip);
  ASSERT_EQ(RunStartPipeline(fields, options, *context).Message, "");
  const Bitmap24& picture = context->Images.Image;

  PostfixProgram program;
  ASSERT_EQ(CompilePostfix(fields.EditRov, program), "");
  const ExactSetup setup = SetUpExact(program, context->Settings, context->View);
  const OptionStages stages(context->Settings, context->View, options, kSide, kSide);
  auto scratch = std::make_unique<RayScratch>();
  SetParameters(context->View, scratch->Intervals.Point);
  const Vector3D c{0.3, -0.2, 0.4};
  int hits = 0, colours = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const std::optional<Ray> ray = PixelRay(context->View, PixelPoint{x, y});
      ASSERT_TRUE(ray);
      RaySegment segment = ClipToBox(setup, *ray);
      // |E + tD - C|^2 = 0.81 with |D| = 1.
      const Vector3D m{ray->Origin.X - c.X, ray->Origin.Y - c.Y, ray->Origin.Z - c.Z};
      const double b = m.X * ray->Direction.X + m.Y * ray->Direction.Y + m.Z * ray->Direction.Z;
      const double disc = b * b - (m.X * m.X + m.Y * m.Y + m.Z * m.Z - 0.81);
      if (disc <= 0.0) {
        segment.Inside = false;
      } else {
        segment.Near = std::max(segment.Near, -b - std::sqrt(disc));
        segment.Far = std::min(segment.Far, -b + std::sqrt(disc));
        segment.Inside = segment.Inside && segment.Near < segment.Far;
      }
      const ExactHit hit = FirstHitOn(setup, *ray, segment, *scratch);
      ASSERT_EQ(Background(picture, x, y), !hit.Hit) << x << "," << y;
      if (!hit.Hit) continue;
      ++hits;
      const Rgb colour = ExactColor(stages, setup, *ray, hit.Depth, scratch->Gradient);
      const std::uint8_t* p = picture.Row(y) + 3 * x;
      colours += std::abs(p[0] - colour.Blue) <= 1 && std::abs(p[1] - colour.Green) <= 1 &&
                 std::abs(p[2] - colour.Red) <= 1;
    }
  }
  EXPECT_GT(hits, kSide * kSide / 8);
  EXPECT_EQ(colours, hits);
}

// A plane surface (which the lattice draws exactly) cut by each kind of
// region: the lattice's picture with Depth and the exact one show the
// surface on the same pixels, but for pixels on the cut's outline, each of
// which has a pixel of the other kind beside it. The exact picture's
// reference agrees as closely.
TEST(ClipRun, LatticeAndExactOutlinesAgreeWithinAPixel) {
  const PanelFields fields = Surface("x+0.3*y+0.2*z-0.1");
  const ClipFields clips[] = {
      Clip("0.1,0.2,0,1.2"),
      Clip("", "", "0.3,1,0.2,0.4;-1,0.2,0,0.8"),
      Clip("", "-1.5,0.9,-0.6,1.1,-2,2"),
      Clip("", "", "", "x^2+2*y^2+z^2-1.3"),
  };
  for (const ClipFields& clip : clips) {
    SCOPED_TRACE(clip.Sphere + clip.Planes + clip.Box + clip.Formula);
    auto lattice = NewContext();
    ASSERT_EQ(RunStartPipeline(fields, Options(false, clip), *lattice).Message, "");
    auto exact = NewContext();
    ASSERT_EQ(RunStartPipeline(fields, Options(true, clip), *exact).Message, "");
    auto reference = NewContext();
    ASSERT_EQ(RunStartPipeline(fields, Options(true, clip), *reference, ProgressHook(),
                               PassForm::Reference)
                  .Message,
              "");
    auto unclipped = NewContext();
    ASSERT_EQ(RunStartPipeline(fields, Options(true, {}), *unclipped).Message, "");
    const Bitmap24& a = exact->Images.Image;
    EXPECT_EQ(OffTheOutline(a, lattice->Images.Image, Background), 0);
    EXPECT_EQ(OffTheOutline(a, reference->Images.Image, Background), 0);
    int shown = 0, cut = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        shown += !Background(a, x, y);
        cut += !Background(unclipped->Images.Image, x, y) && Background(a, x, y);
      }
    }
    EXPECT_GT(shown, kSide * 4);  // the region keeps part of the plane
    EXPECT_GT(cut, kSide * 4);    // and cuts part away
  }
}

// The unit ball F = |P|^2 - 1 cut by the plane z <= 0.2 and seen from
// above: with caps the disc of the cut shows in the back colour, the same
// in the fast pass and the reference, and for planes in the lattice view
// with Depth within a pixel of the exact cap's outline; without, the
// inside of the lower half shows through.
TEST(ClipRun, CapsShowTheCutFaceInTheBackColour) {
  PanelFields fields = Surface("x^2+y^2+z^2-1");
  fields.EditBeta = "90";  // looking down the z axis
  for (const std::string& planes :
       {std::string("0,0,1,0.2"), std::string("0,0,1,0.2;0,-1,0,0.5")}) {
    for (const bool formula : {false, true}) {
      ClipFields clip = Clip("", "", formula ? "" : planes, "", true);
      if (formula) clip.Formula = "z-0.2";
      auto fast = NewContext();
      ASSERT_EQ(RunStartPipeline(fields, Options(true, clip), *fast).Message, "");
      auto reference = NewContext();
      ASSERT_EQ(RunStartPipeline(fields, Options(true, clip), *reference, ProgressHook(),
                                 PassForm::Reference)
                    .Message,
                "");
      const std::uint8_t* centre = fast->Images.Image.Row(kSide / 2) + 3 * (kSide / 2);
      // The back colour (255, 160, 40) scaled by the light.
      const double red = centre[2];
      EXPECT_GT(red, 0.0);
      EXPECT_NEAR(centre[1], red * 160 / 255, 1.5);
      EXPECT_NEAR(centre[0], red * 40 / 255, 1.5);
      int differ = 0;
      const std::vector<std::uint8_t> a = Bytes(fast->Images.Image);
      const std::vector<std::uint8_t> b = Bytes(reference->Images.Image);
      for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
      EXPECT_LT(differ, 3 * kSide * 2);  // at most the outline
      EXPECT_TRUE(BackColoured(fast->Images.Image, kSide / 2, kSide / 2));
      if (formula) continue;
      auto lattice = NewContext();
      ASSERT_EQ(RunStartPipeline(fields, Options(false, clip), *lattice).Message, "");
      EXPECT_TRUE(BackColoured(lattice->Images.Image, kSide / 2, kSide / 2));
      EXPECT_EQ(OffTheOutline(fast->Images.Image, lattice->Images.Image, BackColoured), 0);
      auto uncapped = NewContext();
      clip.Caps = false;
      ASSERT_EQ(RunStartPipeline(fields, Options(false, clip), *uncapped).Message, "");
      EXPECT_FALSE(BackColoured(uncapped->Images.Image, kSide / 2, kSide / 2));
    }
  }
}

// The solid {F <= 0} is cut by the definition box too: with caps, a ray
// that enters the box where F < 0 hits its face, also where the clip's own
// box lies on the definition box's faces (a cube of the gyroid to print),
// in the fast pass and the reference alike.
TEST(ClipRun, CapsCoverTheDefinitionBoxFacesWhereFIsNegative) {
  PanelFields fields = Surface("x^2+y^2+z^2-9");  // the whole box lies inside
  for (const std::string& box : {std::string("-1,1,-1,1,-1,1"), std::string("")}) {
    ClipFields clip = Clip("", box, box.empty() ? "0,0,1,5" : "", "", true);
    for (const PassForm form : {PassForm::Fast, PassForm::Reference}) {
      auto context = NewContext();
      ASSERT_EQ(
          RunStartPipeline(fields, Options(true, clip), *context, ProgressHook(), form).Message,
          "");
      EXPECT_TRUE(BackColoured(context->Images.Image, kSide / 2, kSide / 2)) << box;
      EXPECT_TRUE(Background(context->Images.Image, 0, 0)) << box;
    }
    clip.Caps = false;
    auto uncapped = NewContext();
    ASSERT_EQ(RunStartPipeline(fields, Options(true, clip), *uncapped).Message, "");
    EXPECT_TRUE(Background(uncapped->Images.Image, kSide / 2, kSide / 2)) << box;
  }
}

TEST(ClipScene, AClipTableIsWrittenReadAndLinkedBack) {
  Scene scene;
  scene.Picture.Clip =
      Clip("0,0,0,1.5", "-1,1,-1,1,-0.5,2e-3", "1,0,0,0.25;0,-1,0,1", "x^2-k", true);
  const std::string text = SceneText(scene);
  EXPECT_NE(text.find("[clip]\nsphere = [0, 0, 0, 1.5]\nbox = [-1, 1, -1, 1, -0.5, 0.002]\n"
                      "planes = [[1, 0, 0, 0.25], [0, -1, 0, 1]]\nformula = \"x^2-k\"\n"
                      "caps = true\n"),
            std::string::npos)
      << text;
  Scene back;
  ASSERT_EQ(ReadSceneText(text, "s.toml", back).Message, "");
  Scene expected = scene;
  expected.Picture.Clip = NormalClipFields(scene.Picture.Clip);
  EXPECT_EQ(back, expected);

  std::string fault;
  const std::string link = SceneLink(back, &fault);
  ASSERT_EQ(fault, "");
  EXPECT_NE(link.find("clip.sphere=0,0,0,1.5&"), std::string::npos) << link;
  Scene linked;
  ASSERT_EQ(ReadSceneLink(link, linked).Message, "");
  EXPECT_EQ(linked, back);

  // Numbers a scene file could spell two ways read back as they were read.
  for (const std::string_view odd :
       {"sphere = [-0.0, 9223372036854775807, 1e308, 1]", "planes = [[1, -0, 0.1e1, 5e-324]]"}) {
    Scene first;
    ASSERT_EQ(
        ReadSceneText(std::string("format = 1\n[clip]\n").append(odd), "s.toml", first).Message,
        "");
    Scene second;
    ASSERT_EQ(ReadSceneText(SceneText(first), "s.toml", second).Message, "") << SceneText(first);
    EXPECT_EQ(second, first);
    Scene third;
    ASSERT_EQ(ReadSceneLink(SceneLink(first), third).Message, "");
    EXPECT_EQ(third, first);
  }

  // A scene without a clip has no such table.
  EXPECT_EQ(SceneText(Scene()).find("clip"), std::string::npos);
}

TEST(ClipScene, BadClipValuesAreRefusedByTheirKey) {
  const struct {
    std::string_view Text;
    std::string_view Message;
  } cases[] = {
      {"[clip]\nsphere = [0, 0, 0, 0]\n",
       "s.toml:3: key 'clip.sphere': '0,0,0,0': Clip sphere must be"},
      {"[clip]\nsphere = \"0,0,0,1\"\n",
       "s.toml:3: key 'clip.sphere': must be an array of numbers"},
      {"[clip]\nplanes = [1, 0, 0, 0]\n",
       "s.toml:3: key 'clip.planes': must be an array of arrays of numbers"},
      {"[clip]\nplanes = [[1, 0, 0, 0], [0, 0, 0, 1]]\n",
       "s.toml:3: key 'clip.planes': '1,0,0,0;0,0,0,1': Clip plane must be"},
      {"[clip]\nbox = [0, 1, 0, 1, 0, nan]\n", "s.toml:3: key 'clip.box': '0,1,0,1,0,nan'"},
      {"[clip]\nformula = \"x+\"\n", "s.toml:3: key 'clip.formula': 'x+': Chybný výraz"},
      {"[clip]\nradius = 1\n", "s.toml:3: unknown key 'clip.radius'"},
  };
  for (const auto& c : cases) {
    Scene scene;
    const SceneReadResult read =
        ReadSceneText(std::string("format = 1\n").append(c.Text), "s.toml", scene);
    EXPECT_EQ(read.Message.substr(0, c.Message.size()), c.Message) << read.Message;
  }
}

}  // namespace
}  // namespace isoshade
