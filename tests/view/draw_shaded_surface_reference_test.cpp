// DrawShadedSurface against DrawShadedSurfaceReference on its own, pixel for
// pixel: closed surfaces and scattered triangles (large, tiny, crossing the
// eye's plane, past the picture's edge, with zero and non-finite normals)
// from many eyes, windows, steps and lights, with the same counts of drawn
// and left-out triangles; the progress calls, a colour
// changed during the pass and a stop; and the pixel rounding both share.
#include "view/draw_shaded_surface_reference.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "raster/view_images.h"
#include "view/draw_shaded_surface.h"
#include "view/round_to_pixel.h"
#include "view/set_light_dir.h"
#include "view/set_view_frame.h"
#include "view/view_test_support.h"
#include "view/window_mapping.h"

namespace isoshade {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A torus around the grid's centre, in grid units of a 25-point lattice,
// with its outward normals: a surface that folds in front of itself.
void AddTorus(TriangleStore& store, int rings, int sides) {
  const auto point = [](double u, double v, Vector3D& at, Vector3D& normal) {
    const double ring = 8.0 + 3.0 * std::cos(v);
    at = Vector3D{12.0 + ring * std::cos(u), 12.0 + ring * std::sin(u), 12.0 + 3.0 * std::sin(v)};
    normal = Vector3D{std::cos(v) * std::cos(u), std::cos(v) * std::sin(u), std::sin(v)};
  };
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < sides; ++j) {
      const double u0 = 2 * kPi * i / rings, u1 = 2 * kPi * (i + 1) / rings;
      const double v0 = 2 * kPi * j / sides, v1 = 2 * kPi * (j + 1) / sides;
      const double corners[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
      for (const auto& face : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
        Triangle& t = store.At(++store.TriangleCount);
        for (int m = 0; m < 3; ++m) {
          point(corners[face[m]][0], corners[face[m]][1], t.Vertex[m], t.Normal[m]);
        }
      }
    }
  }
}

// Triangles scattered far and near, some degenerate, some reaching the eye.
void AddScattered(TriangleStore& store, int count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> centre(-40.0, 64.0);
  std::uniform_real_distribution<double> spread(-1.0, 1.0);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> kind(0, 9);
  const double size[] = {0.01, 0.5, 3.0, 30.0};
  for (int k = 0; k < count; ++k) {
    Triangle& t = store.At(++store.TriangleCount);
    const Vector3D c{centre(random), centre(random), centre(random)};
    const double s = size[k % 4];
    for (int m = 0; m < 3; ++m) {
      t.Vertex[m] =
          Vector3D{c.X + s * spread(random), c.Y + s * spread(random), c.Z + s * spread(random)};
      t.Normal[m] = Vector3D{unit(random), unit(random), unit(random)};
    }
    switch (kind(random)) {
      case 0:  // all corners on one point
        t.Vertex[1] = t.Vertex[2] = t.Vertex[0];
        break;
      case 1:  // no direction to shade by
        t.Normal[1] = Vector3D{0, 0, 0};
        break;
      case 2:
        t.Normal[2].X = std::numeric_limits<double>::quiet_NaN();
        break;
      default:
        break;
    }
  }
}

struct Scene {
  double alfa, beta, dist;
  double window[4];  // x1, x2, y1, y2
  double alfaLight, betaLight;
  double step;
};

class DrawShadedSurfaceReferenceTest : public ::testing::Test {
 protected:
  DrawShadedSurfaceReferenceTest() {
    for (ViewImages* images : {&fast_, &reference_}) {
      SetupImage(*images, 500, 500);
      SetupMemoryImage(*images, 500, 500);
    }
    settings_.DefX1 = settings_.DefY1 = settings_.DefZ1 = -1.1;
    AddTorus(store_, 48, 24);
    AddScattered(store_, 3000, 11);
  }

  ViewState View(const Scene& scene) const {
    ViewState view;
    view.Surface = Rgb{10, 150, 255};
    view.StepX = view.StepY = view.StepZ = scene.step;
    SetLightDir(view.LightDir, scene.alfaLight, scene.betaLight);
    EXPECT_TRUE(SetWindowMapping(view, scene.window[0], scene.window[1], scene.window[2],
                                 scene.window[3], 500, 500)
                    .empty());
    SetViewFrame(view, scene.alfa, scene.beta, scene.dist);
    return view;
  }

  void Clear() {
    FillBackground(fast_, 255, 255, 230);
    FillBackground(reference_, 255, 255, 230);
  }

  ViewImages fast_, reference_;
  RenderSettings settings_;
  TriangleStore store_;
};

TEST_F(DrawShadedSurfaceReferenceTest, SamePicturesFromManyViews) {
  const Scene scenes[] = {
      {60, 25, 15, {-1.5, 1.5, -1.5, 1.5}, 30, 30, 2.2 / 24},
      {0, 0, 15, {-1.5, 1.5, -1.5, 1.5}, 0, 0, 2.2 / 24},
      {-300, 200, 4, {-0.7, 0.9, -0.4, 1.2}, 400, -30, 2.2 / 24},
      {135, -45, 1.2, {-3, 3, -3, 3}, 90, 90, 2.2 / 24},  // the eye among the triangles
      {250, 80, 40, {-0.2, 0.1, -0.15, 0.15}, 10, 170, 2.2 / 24},
      {45, 30, -15, {-1.5, 1.5, -1.5, 1.5}, 30, 30, 2.2 / 24},
      {30, 10, 15, {-1e6, 1e6, -1e6, 1e6}, 30, 30, 2.2 / 24},
      {60, 25, 15, {-1e-9, 1e-9, -1e-9, 1e-9}, 30, 30, 2.2 / 24},
      {60, 25, 15, {-1.5, 1.5, -1.5, 1.5}, 30, 30, 1e150},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(::testing::Message() << "alfa " << scene.alfa << " beta " << scene.beta << " dist "
                                      << scene.dist << " x1 " << scene.window[0]);
    const ViewState view = View(scene);
    Clear();
    DrawnCounts fastCounts, referenceCounts;
    EXPECT_TRUE(DrawShadedSurface(store_, settings_, view, fast_, ProgressHook(), &fastCounts));
    EXPECT_TRUE(DrawShadedSurfaceReference(store_, settings_, view, reference_, ProgressHook(),
                                           &referenceCounts));
    const DrawnCounts expected = testing::CountByProjection(
        store_, settings_, view, fast_.Image.Width(), fast_.Image.Height());
    testing::ExpectCounts(fastCounts, expected);
    testing::ExpectCounts(referenceCounts, expected);
    ASSERT_EQ(fast_.Image.Height(), reference_.Image.Height());
    for (int y = 0; y < fast_.Image.Height(); ++y) {
      ASSERT_EQ(0, std::memcmp(fast_.Image.Row(y), reference_.Image.Row(y),
                               3 * static_cast<std::size_t>(fast_.Image.Width())))
          << "row " << y;
    }
  }
}

// Both passes call progress at the same points, take a colour changed there
// for the triangles after it, and stop where they are told to.
TEST_F(DrawShadedSurfaceReferenceTest, SameProgressColourChangeAndStop) {
  const ViewState start = View({60, 25, 15, {-1.5, 1.5, -1.5, 1.5}, 30, 30, 2.2 / 24});
  const auto run = [&](bool fast, ViewImages& images, std::vector<std::pair<int, int>>& calls) {
    ViewState view = start;
    auto hook = [&](int done, int total) {
      calls.emplace_back(done, total);
      if (done == 1000) view.Surface.Red = 250;  // the colour button during the pass
      return done < 2500;
    };
    return fast ? DrawShadedSurface(store_, settings_, view, images, hook)
                : DrawShadedSurfaceReference(store_, settings_, view, images, hook);
  };
  Clear();
  std::vector<std::pair<int, int>> fastCalls, referenceCalls;
  EXPECT_FALSE(run(true, fast_, fastCalls));
  EXPECT_FALSE(run(false, reference_, referenceCalls));
  EXPECT_EQ(fastCalls, referenceCalls);
  ASSERT_EQ(fastCalls.size(), 25u);
  for (int y = 0; y < fast_.Image.Height(); ++y) {
    ASSERT_EQ(0, std::memcmp(fast_.Image.Row(y), reference_.Image.Row(y),
                             3 * static_cast<std::size_t>(fast_.Image.Width())))
        << "row " << y;
  }
}

// The rounding without a library call is std::nearbyint's, halves to even,
// and refuses what a 32-bit coordinate cannot hold.
TEST(RoundToPixel, MatchesNearbyintAndRefusesWhatDoesNotFit) {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                1.5,
                                2.5,
                                -0.5,
                                -1.5,
                                -2.5,
                                249.5,
                                250.5,
                                499.49999,
                                1e-300,
                                -1e-300,
                                2147483647.0,
                                -2147483648.0,
                                2147483647.4,
                                -2147483648.4,
                                4503599627370495.5,
                                -4503599627370495.5};
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> wide(-3e9, 3e9);
  std::uniform_int_distribution<int> half(-100000, 100000);
  for (int i = 0; i < 20000; ++i) {
    values.push_back(wide(random));
    values.push_back(half(random) + 0.5);
  }
  for (const double raw : values) {
    const double expected = std::nearbyint(raw);
    std::int32_t pixel = 12345;
    const bool fits = RoundToPixel(raw, pixel);
    EXPECT_EQ(fits, expected >= -2147483648.0 && expected <= 2147483647.0) << raw;
    if (fits) {
      EXPECT_EQ(pixel, static_cast<std::int32_t>(expected)) << raw;
    }
  }
  std::int32_t pixel = 0;
  for (const double raw :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), 2147483647.5, -2147483648.6, 1e300}) {
    EXPECT_FALSE(RoundToPixel(raw, pixel)) << raw;
  }
}

}  // namespace
}  // namespace isoshade
