/*
 * Pins the arithmetic of shading a vertex, moving a grid point into the scene, and drawing a whole
 * store of triangles into a picture. The first tests call the single stages with hand-computed
 * values. The fixture then builds a view in which a triangle's pixel can be worked out by hand,
 * fills the store, runs the pass and reads pixels back from the same images. The progress hook is
 * tested both as a reporter and as a way to change or stop a running pass.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "raster/view_images.h"
#include "view/draw_shaded_surface.h"
#include "view/grid_to_scene.h"
#include "view/set_light_dir.h"
#include "view/set_view_frame.h"
#include "view/shade_vertex.h"
#include "view/window_mapping.h"
#include "view_test_support.h"

namespace isoshade {
namespace {

// The angles 30 and 30 give the unit vector (0.75, 0.433013, 0.5), so the cosine for a normal
// along an axis is simply that component.
ViewState DefaultLitView() {
  ViewState view;
  view.Surface = Rgb{10, 150, 255};
  SetLightDir(view.LightDir, 30.0, 30.0);
  return view;
}

struct ShadeCase {
  const char* name;
  Vector3D normal;
  Rgb color;
};

TEST(ShadeVertex, DefaultLightAndColor) {
  const ViewState view = DefaultLitView();
  // The colour is the surface colour times c, the absolute cosine between normal and light, with
  // the fraction cut off: at c = 0.75, red 7.5 becomes 7 and blue 191.25 becomes 191. Opposite
  // normals therefore shade alike, and a normal's length does not matter unless it is too short to
  // give a direction.
  const ShadeCase cases[] = {
      {"x axis, c = 0.75", {1, 0, 0}, {7, 112, 191}},
      {"other side, longer", {-3, 0, 0}, {7, 112, 191}},
      {"y axis, c = 0.433013", {0, 1, 0}, {4, 64, 110}},
      {"along the light", {0.75, 0.4330127018922193, 0.5}, {10, 150, 255}},
      {"against the light", {-7.5, -4.330127018922193, -5}, {10, 150, 255}},
      {"perpendicular to the light", {0.5, -0.8660254037844386, 0}, {0, 0, 0}},
      {"zero normal", {0, 0, 0}, {0, 0, 0}},
      {"too short to have a direction", {1e-26, 0, 0}, {0, 0, 0}},
  };
  for (const ShadeCase& c : cases) {
    const Rgb got = ShadeVertex(view, c.normal);
    EXPECT_EQ(got.Red, c.color.Red) << c.name;
    EXPECT_EQ(got.Green, c.color.Green) << c.name;
    EXPECT_EQ(got.Blue, c.color.Blue) << c.name;
  }
}

TEST(ShadeVertex, NonFiniteNormalIsBlack) {
  const ViewState view = DefaultLitView();
  const Rgb got = ShadeVertex(view, Vector3D{1e300, 1e300, 1e300});  // its length overflows
  EXPECT_EQ(got.Red, 0);
  EXPECT_EQ(got.Blue, 0);
}

TEST(GridToScene, DefaultDefinitionSetWith25Points) {
  ViewState view;
  // 25 points span 24 steps, so index 12 is the middle: -1.1 + 12 * 2.2 / 24 = 0.
  view.StepX = view.StepY = view.StepZ = 2.2 / 24;
  RenderSettings settings;
  settings.DefX1 = settings.DefY1 = settings.DefZ1 = -1.1;
  testing::ExpectNear(GridToScene(view, settings, Vector3D{12, 12, 12}), Vector3D{0, 0, 0}, 1e-15);
  testing::ExpectNear(GridToScene(view, settings, Vector3D{0, 0, 0.5}),
                      Vector3D{-1.1, -1.1, -1.054167}, testing::kSixDecimals);
  // Each axis takes its own step and lower bound.
  view.StepY = 2.0;
  settings.DefZ1 = 5.0;
  testing::ExpectNear(GridToScene(view, settings, Vector3D{1, 1, 1}),
                      Vector3D{-1.1 + 2.2 / 24, 0.9, 5.0 + 2.2 / 24}, 1e-15);
}

// A pass over a store of one-pixel triangles: with the eye on the +x axis
// and the window -250..250, the grid point (0, y, z) with unit steps lands
// on the pixel (250 + y, 250 - z).
class DrawShadedSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetupImage(images_, 500, 500);
    SetupMemoryImage(images_, 500, 500);
    FillBackground(images_, 255, 255, 230);
    view_ = DefaultLitView();
    // Replaces the slanted light, so that a normal of (1, 0, 0) gets c = 1 and shows the exact
    // surface colour.
    view_.LightDir = Vector3D{1, 0, 0};
    view_.StepX = view_.StepY = view_.StepZ = 1.0;
    // An empty result means the mapping was accepted; the pixel arithmetic of the tests depends on
    // it.
    ASSERT_TRUE(SetWindowMapping(view_, -250, 250, -250, 250, 500, 500).empty());
    SetViewFrame(view_, 0.0, 0.0, 1000.0);
  }

  // Triangle k is the single pixel (k mod 400 + 50, 250 + k / 400 * 10), lit full on.
  void FillStore(int count) {
    store_.TriangleCount = count;
    for (int k = 1; k <= count; ++k) {
      const Vector3D p{0, static_cast<double>(k % 400 - 200), -static_cast<double>(k / 400 * 10)};
      // Triangles are numbered from 1. All three corners coincide, which shrinks the triangle to
      // one pixel.
      Triangle& t = store_.At(k);
      for (int m = 0; m < 3; ++m) {
        t.Vertex[m] = p;
        t.Normal[m] = Vector3D{1, 0, 0};
      }
    }
  }

  // Holds only while the lower bounds in settings_ add nothing to the grid point. Triangle 250 has
  // y = 50 and lands on (300, 250).
  static PixelPoint PixelOf(int k) { return PixelPoint{k % 400 + 50, 250 + k / 400 * 10}; }

  Rgb At(PixelPoint p) const { return ReadPixel(images_, p); }

  ViewImages images_;
  ViewState view_;
  RenderSettings settings_;
  TriangleStore store_;
};

TEST_F(DrawShadedSurfaceTest, ProgressAfterEveryHundredthTriangleAndAtTheEnd) {
  struct {
    int count;
    std::vector<std::pair<int, int>> calls;
  } const cases[] = {
      {0, {{0, 0}}},
      {99, {{99, 99}}},
      {200, {{100, 200}, {200, 200}, {200, 200}}},
      {250, {{100, 250}, {200, 250}, {250, 250}}},
  };
  for (const auto& c : cases) {
    FillStore(c.count);
    std::vector<std::pair<int, int>> calls;
    auto record = [&calls](int done, int total) {
      calls.emplace_back(done, total);
      return true;
    };
    EXPECT_TRUE(DrawShadedSurface(store_, settings_, view_, images_, record));
    EXPECT_EQ(calls, c.calls) << c.count << " triangles";
  }
  // Every triangle was drawn, in the surface colour.
  for (int k : {1, 100, 101, 250}) EXPECT_EQ(At(PixelOf(k)).Blue, 255) << k;
}

TEST_F(DrawShadedSurfaceTest, NoTriangleDrawsNothing) {
  FillStore(0);
  EXPECT_TRUE(DrawShadedSurface(store_, settings_, view_, images_));
  // Blue tells drawn from undrawn here: 230 is the background, 255 the fully lit surface.
  for (int k : {0, 1, 399}) EXPECT_EQ(At(PixelOf(k)).Blue, 230);
}

TEST_F(DrawShadedSurfaceTest, ColorChangedDuringThePassAppliesToLaterTriangles) {
  FillStore(250);
  auto recolor = [this](int done, int) {
    // The hook runs after triangle 100 is drawn, and the pass reads the colour from this same
    // view_, so 101 is the first to change.
    if (done == 100) view_.Surface.Red = 200;  // as a colour dialog would
    return true;
  };
  ASSERT_TRUE(DrawShadedSurface(store_, settings_, view_, images_, recolor));
  EXPECT_EQ(At(PixelOf(100)).Red, 10);
  EXPECT_EQ(At(PixelOf(101)).Red, 200);
  EXPECT_EQ(At(PixelOf(250)).Red, 200);
}

TEST_F(DrawShadedSurfaceTest, HookCanStopThePass) {
  FillStore(250);
  int calls = 0;
  auto stopAtFirst = [&calls](int, int) {
    ++calls;
    return false;
  };
  EXPECT_FALSE(DrawShadedSurface(store_, settings_, view_, images_, stopAtFirst));
  // A stopped pass makes no closing call, unlike one that runs to the end.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(At(PixelOf(100)).Blue, 255);
  EXPECT_EQ(At(PixelOf(101)).Blue, 230);  // never drawn
}

// Each corner keeps the colour of its own normal, and the grid vertex is
// moved into the scene by the definition set's lower corner.
TEST_F(DrawShadedSurfaceTest, VertexColorGoesWithItsVertex) {
  settings_.DefY1 = 100.0;
  settings_.DefZ1 = -50.0;
  store_.TriangleCount = 1;
  Triangle& t = store_.At(1);
  t.Vertex[0] = Vector3D{0, -100, 50};  // scene (0, 0, 0): pixel (250, 250)
  t.Vertex[1] = Vector3D{0, -140, 60};  // scene (0, -40, 10): pixel (210, 240)
  t.Vertex[2] = Vector3D{0, -90, 110};  // scene (0, 10, 60): pixel (260, 190)
  t.Normal[0] = Vector3D{1, 0, 0};      // full light
  // The length is 7, so c = 2/7 and the colour 10, 150, 255 is cut to 2, 42, 72.
  t.Normal[1] = Vector3D{2, 3, 6};      // c = 2/7
  t.Normal[2] = Vector3D{0, 1, 0};      // black
  ASSERT_TRUE(DrawShadedSurface(store_, settings_, view_, images_));

  const Rgb c1 = At(PixelPoint{250, 250});
  const Rgb c2 = At(PixelPoint{210, 240});
  const Rgb c3 = At(PixelPoint{260, 190});
  EXPECT_EQ(c1.Red, 10);
  EXPECT_EQ(c1.Green, 150);
  EXPECT_EQ(c1.Blue, 255);
  EXPECT_EQ(c2.Red, 2);
  EXPECT_EQ(c2.Green, 42);
  EXPECT_EQ(c2.Blue, 72);
  EXPECT_EQ(c3.Red, 0);
  EXPECT_EQ(c3.Green, 0);
  EXPECT_EQ(c3.Blue, 0);
}

}  // namespace
}  // namespace isoshade
