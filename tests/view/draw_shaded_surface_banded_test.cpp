// The two-core drawing against the one-pass DrawShadedSurface, byte for
// byte: many random surfaces seen from many eyes and windows (triangles
// across the bands' split, past the edges, at the eye's plane), with the
// helper thread free and taken; the counts of drawn and left-out triangles
// (both passes against a count made apart from them);
// pictures taller than the fill's row buffer; and a stop.
#include "view/draw_shaded_surface_banded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "base/helper_held.h"
#include "raster/view_images.h"
#include "view/draw_shaded_surface.h"
#include "view/set_light_dir.h"
#include "view/set_view_frame.h"
#include "view/view_test_support.h"
#include "view/window_mapping.h"

namespace isoshade {
namespace {

// A lumpy closed surface of small triangles (as extraction gives) around
// the centre of a 25-point lattice, then scattered triangles of every size,
// some degenerate, some with normals that give no direction.
void FillStore(TriangleStore& store, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  store.TriangleCount = 0;
  const int rings = 40 + static_cast<int>(random() % 40);
  const int sides = 20 + static_cast<int>(random() % 30);
  const double bump = 0.3 * unit(random);
  auto point = [&](int i, int j) {
    const double u = 2 * 3.14159265358979 * i / rings;
    const double v = 3.14159265358979 * j / sides;
    const double r = 9.0 * (1.0 + bump * std::sin(3 * u) * std::sin(2 * v));
    return Vector3D{12 + r * std::cos(u) * std::sin(v), 12 + r * std::sin(u) * std::sin(v),
                    12 + r * std::cos(v)};
  };
  auto add = [&](Vector3D a, Vector3D b, Vector3D c) {
    if (store.TriangleCount + 1 >= static_cast<int>(store.Slots.size())) return;
    Triangle& t = store.At(++store.TriangleCount);
    t.Vertex[0] = a;
    t.Vertex[1] = b;
    t.Vertex[2] = c;
    for (int m = 0; m < 3; ++m) {
      t.Normal[m] =
          Vector3D{t.Vertex[m].X - 12 + unit(random), t.Vertex[m].Y - 12, t.Vertex[m].Z - 12};
    }
  };
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < sides; ++j) {
      add(point(i, j), point(i + 1, j), point(i + 1, j + 1));
      add(point(i, j), point(i + 1, j + 1), point(i, j + 1));
    }
  }
  const double sizes[] = {0.05, 1.0, 6.0, 40.0};
  for (int k = 0; k < 600; ++k) {
    const Vector3D c{12 + 30 * unit(random), 12 + 30 * unit(random), 12 + 30 * unit(random)};
    const double s = sizes[k % 4];
    Vector3D v[3];
    for (Vector3D& p : v)
      p = Vector3D{c.X + s * unit(random), c.Y + s * unit(random), c.Z + s * unit(random)};
    if (k % 17 == 0) v[1] = v[2] = v[0];
    add(v[0], v[1], v[2]);
    if (k % 13 == 0) store.At(store.TriangleCount).Normal[1] = Vector3D{0, 0, 0};
  }
}

struct Scene {
  double Alfa, Beta, Dist, HalfWindow, AlfaLight, BetaLight;
};

ViewState MakeView(const Scene& scene, int width, int height) {
  ViewState view;
  view.Surface = Rgb{10, 150, 255};
  view.StepX = view.StepY = view.StepZ = 2.2 / 24;
  SetLightDir(view.LightDir, scene.AlfaLight, scene.BetaLight);
  EXPECT_TRUE(SetWindowMapping(view, -scene.HalfWindow, scene.HalfWindow, -scene.HalfWindow,
                               scene.HalfWindow, width, height)
                  .empty());
  SetViewFrame(view, scene.Alfa, scene.Beta, scene.Dist);
  return view;
}

class BandedDrawTest : public ::testing::Test {
 protected:
  void Prepare(int width, int height) {
    for (ViewImages* images : {&one_, &two_}) {
      SetupImage(*images, width, height);
      SetupMemoryImage(*images, width, height);
      FillBackground(*images, 255, 255, 230);
    }
  }

  void ExpectSamePictures() const {
    ASSERT_EQ(one_.Image.Height(), two_.Image.Height());
    for (int y = 0; y < one_.Image.Height(); ++y) {
      ASSERT_EQ(0, std::memcmp(one_.Image.Row(y), two_.Image.Row(y),
                               3 * static_cast<std::size_t>(one_.Image.Width())))
          << "row " << y;
    }
  }

  // Draws the scene both ways and compares pictures and counts.
  void ExpectSame(const Scene& scene, int width = 500, int height = 500) {
    Prepare(width, height);
    const ViewState view = MakeView(scene, width, height);
    DrawnCounts onePass;
    EXPECT_TRUE(DrawShadedSurface(store_, settings_, view, one_, ProgressHook(), &onePass));
    DrawnCounts counts;
    EXPECT_TRUE(DrawShadedSurfaceBanded(store_, settings_, view, two_, scratch_, counts));
    ExpectSamePictures();
    const DrawnCounts expected = testing::CountByProjection(store_, settings_, view, width, height);
    testing::ExpectCounts(counts, expected);
    testing::ExpectCounts(onePass, expected);
    EXPECT_EQ(counts.Drawn + counts.AtEye + counts.PastEdge, store_.TriangleCount);
  }

  std::vector<Scene> RandomScenes(std::uint32_t seed, int count) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> angle(-400.0, 400.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Scene> scenes;
    for (int i = 0; i < count; ++i) {
      scenes.push_back({angle(random), angle(random), 0.5 + 30 * unit(random),
                        0.2 + 3 * unit(random), angle(random), angle(random)});
    }
    return scenes;
  }

  ViewImages one_, two_;
  RenderSettings settings_{};
  TriangleStore store_;
  BandedDrawScratch scratch_;
};

TEST_F(BandedDrawTest, SamePicturesAsOnePassOverManyScenes) {
  settings_.DefX1 = settings_.DefY1 = settings_.DefZ1 = -1.1;
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    FillStore(store_, seed);
    for (const Scene& scene : RandomScenes(seed, 8)) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << " alfa " << scene.Alfa << " beta "
                                        << scene.Beta << " dist " << scene.Dist);
      ExpectSame(scene);
    }
  }
  // The panel's view, the eye inside the surface, and a window so small
  // that every triangle lies past the edge.
  ExpectSame({60, 25, 15, 1.5, 30, 30});
  ExpectSame({60, 25, 0.3, 1.5, 30, 30});
  ExpectSame({60, 25, 15, 1e-6, 30, 30});
}

TEST_F(BandedDrawTest, SamePicturesWithTheHelperTaken) {
  settings_.DefX1 = settings_.DefY1 = settings_.DefZ1 = -1.1;
  const HelperHeld held;
  for (std::uint32_t seed = 7; seed <= 9; ++seed) {
    FillStore(store_, seed);
    for (const Scene& scene : RandomScenes(seed, 4)) ExpectSame(scene);
  }
}

TEST_F(BandedDrawTest, OddSizesAndPicturesTallerThanTheRowBuffer) {
  settings_.DefX1 = settings_.DefY1 = settings_.DefZ1 = -1.1;
  FillStore(store_, 21);
  ExpectSame({60, 25, 15, 1.5, 30, 30}, 37, 3);
  ExpectSame({60, 25, 15, 1.5, 30, 30}, 300, 1);
  ExpectSame({60, 25, 15, 1.5, 30, 30}, 200, 700);  // one band: triangles of 512 rows and more
  store_.TriangleCount = 0;
  ExpectSame({60, 25, 15, 1.5, 30, 30});
}

TEST_F(BandedDrawTest, StopsWhenToldAndSaysSo) {
  settings_.DefX1 = settings_.DefY1 = settings_.DefZ1 = -1.1;
  FillStore(store_, 3);
  Prepare(500, 500);
  const ViewState view = MakeView({60, 25, 15, 1.5, 30, 30}, 500, 500);
  int calls = 0;
  auto stop = [&](int, int) { return ++calls < 2; };
  DrawnCounts counts;
  EXPECT_FALSE(DrawShadedSurfaceBanded(store_, settings_, view, two_, scratch_, counts, stop));
  EXPECT_EQ(calls, 2);
  // Going on to the end gives the same as before.
  int asked = 0;
  auto go = [&](int, int) {
    ++asked;
    return true;
  };
  FillBackground(two_, 255, 255, 230);
  EXPECT_TRUE(DrawShadedSurfaceBanded(store_, settings_, view, two_, scratch_, counts, go));
  EXPECT_GE(asked, 2);
  EXPECT_TRUE(DrawShadedSurface(store_, settings_, view, one_));
  ExpectSamePictures();
}

}  // namespace
}  // namespace isoshade
