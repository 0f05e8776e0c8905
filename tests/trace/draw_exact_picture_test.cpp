// The exact picture: the same bytes on one core and on two, a stop within
// a tile, the shading of the mesh view (brightness, Two-sided, Back colour,
// Ambient), a vanishing gradient's colour, a formula that fails along the
// rays, and a smoothed picture averaged down.
#include "trace/draw_exact_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "base/messages.h"
#include "raster/average_blocks.h"
#include "trace/exact_fixture.h"
#include "view/shade_vertex.h"

namespace isoshade {
namespace {

using testing::ExactScene;
using testing::SceneFields;
using testing::SetUpScene;

bool SameBytes(const Bitmap24& a, const Bitmap24& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.Data(), b.Data(), static_cast<std::size_t>(a.Stride()) * a.Height()) == 0;
}

Rgb PixelAt(const Bitmap24& image, int x, int y) {
  const std::uint8_t* p = image.Row(y) + 3 * x;
  return Rgb{p[2], p[1], p[0]};
}

bool IsBackground(Rgb c) { return c.Red == 255 && c.Green == 255 && c.Blue == 230; }

const char* const kFormulas[] = {
    "-5*(x^2*y+x^2*z+y^2*x+y^2*z+z^2*x+z^2*y)+2*(x*y+x*z+y*z)",
    "sin(4*x)*cos(4*y)+sin(4*y)*cos(4*z)+sin(4*z)*cos(4*x)",
    "ln(z+1)-0.5",
};

TEST(DrawExactPicture, OneCoreAndTwoDrawTheSameBytes) {
  auto scratch = std::make_unique<ExactScratch>();
  for (const char* formula : kFormulas) {
    ExactScene one, two;
    SetUpScene({.Formula = formula, .Size = 80}, one);
    SetUpScene({.Formula = formula, .Size = 80}, two);
    const ExactOutcome a = DrawExactPicture(one.Program, one.Settings, one.View, one.Options,
                                            one.Images, *scratch, {}, ExactCores::One);
    const ExactOutcome b = DrawExactPicture(two.Program, two.Settings, two.View, two.Options,
                                            two.Images, *scratch, {}, ExactCores::Two);
    EXPECT_TRUE(a.Finished && b.Finished);
    EXPECT_GT(a.Hits, 300) << formula;
    EXPECT_EQ(a.Hits, b.Hits) << formula;
    EXPECT_EQ(a.FailedRays, b.FailedRays) << formula;
    EXPECT_EQ(a.Failure, b.Failure) << formula;
    EXPECT_TRUE(SameBytes(one.Images.Image, two.Images.Image)) << formula;
  }
}

TEST(DrawExactPicture, AStopTakesEffectWithinATile) {
  auto scratch = std::make_unique<ExactScratch>();
  for (const ExactCores cores : {ExactCores::One, ExactCores::Two}) {
    ExactScene scene;
    SetUpScene({.Formula = kFormulas[0], .Size = 128}, scene);  // 16 tiles
    int calls = 0;
    auto stop = [&calls](int done, int total) {
      ++calls;
      EXPECT_LE(done, total);
      return false;
    };
    const ExactOutcome outcome =
        DrawExactPicture(scene.Program, scene.Settings, scene.View, scene.Options, scene.Images,
                         *scratch, stop, cores);
    EXPECT_FALSE(outcome.Finished);
    EXPECT_EQ(calls, 1);
    if (cores == ExactCores::One) {
      // The first tile only: nothing outside the top left 32 x 32.
      for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
          if (x < kExactTile && y < kExactTile) continue;
          ASSERT_TRUE(IsBackground(PixelAt(scene.Images.Image, x, y))) << x << "," << y;
        }
      }
    }
  }
}

// The progress hook may show the picture as it grows (the desktop's Start
// repaints from it): at every call each tile of the picture is either
// untouched or whole, on two cores as on one, never half drawn by the
// helper thread.
TEST(DrawExactPicture, TheHookSeesEachTileUntouchedOrWhole) {
  auto scratch = std::make_unique<ExactScratch>();
  static constexpr int kSize = 160;  // 25 tiles
  ExactScene scene;
  SetUpScene({.Formula = kFormulas[1], .Size = kSize}, scene);
  const Bitmap24 cleared = scene.Images.Image;
  std::vector<Bitmap24> shown;
  shown.reserve(32);
  auto show = [&](int, int) {
    shown.push_back(scene.Images.Image);
    return true;
  };
  const ExactOutcome outcome = DrawExactPicture(scene.Program, scene.Settings, scene.View,
                                                scene.Options, scene.Images, *scratch, show);
  ASSERT_TRUE(outcome.Finished);
  ASSERT_FALSE(shown.empty());
  const Bitmap24& final = scene.Images.Image;
  auto tileIs = [](const Bitmap24& a, const Bitmap24& b, int tx, int ty) {
    for (int y = ty; y < std::min(ty + kExactTile, kSize); ++y) {
      const std::size_t x0 = 3 * static_cast<std::size_t>(tx);
      const std::size_t bytes = 3 * static_cast<std::size_t>(std::min(kExactTile, kSize - tx));
      if (std::memcmp(a.Row(y) + x0, b.Row(y) + x0, bytes) != 0) return false;
    }
    return true;
  };
  int whole = 0;
  for (std::size_t call = 0; call < shown.size(); ++call) {
    for (int ty = 0; ty < kSize; ty += kExactTile) {
      for (int tx = 0; tx < kSize; tx += kExactTile) {
        const bool done = tileIs(shown[call], final, tx, ty);
        whole += done;
        EXPECT_TRUE(done || tileIs(shown[call], cleared, tx, ty))
            << "call " << call << ", tile at " << tx << "," << ty;
      }
    }
  }
  EXPECT_GT(whole, 0);
}

// The sphere's outward normal at a hit is the point itself: the colour is
// the mesh view's vertex colour for that normal, within the last bit of
// the brightness.
TEST(DrawExactPicture, ShadesAsTheMeshViewShadesAVertex) {
  struct OptionCase {
    const char* Name;
    bool TwoSided;
    double Ambient;
    const char* Formula;
  };
  const OptionCase cases[] = {
      {"plain", false, 0.0, "x^2+y^2+z^2-1"},
      {"ambient", false, 0.3, "x^2+y^2+z^2-1"},
      {"two-sided, outside seen", true, 0.0, "x^2+y^2+z^2-1"},
      {"two-sided, inside out", true, 0.2, "1-x^2-y^2-z^2"},
  };
  auto scratch = std::make_unique<ExactScratch>();
  for (const OptionCase& c : cases) {
    ExactScene scene;
    SetUpScene({.Formula = c.Formula}, scene);
    scene.Options.TwoSided = c.TwoSided;
    scene.Options.BackColor = Rgb{250, 20, 10};
    scene.Options.Ambient = c.Ambient;
    DrawExactPicture(scene.Program, scene.Settings, scene.View, scene.Options, scene.Images,
                     *scratch, {});
    const ExactSetup setup = SetUpExact(scene.Program, scene.Settings, scene.View);
    const OptionStages stages(scene.Settings, scene.View, scene.Options, 64, 64);
    const bool inside = c.Formula[0] == '1';
    int checked = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const ExactHit hit = FirstHit(setup, *PixelRay(scene.View, {x, y}), scratch->Parts[0]);
        const Rgb got = PixelAt(scene.Images.Image, x, y);
        if (!hit.Hit) {
          EXPECT_TRUE(IsBackground(got)) << c.Name;
          continue;
        }
        const Vector3D at = PointAt(*PixelRay(scene.View, {x, y}), hit.Depth);
        const Vector3D normal = inside ? Vector3D{-at.X, -at.Y, -at.Z} : at;
        const Rgb want = stages.VertexColor(SurfaceColor(scene.View), normal, at);
        EXPECT_NEAR(got.Red, want.Red, 1) << c.Name;
        EXPECT_NEAR(got.Green, want.Green, 1) << c.Name;
        EXPECT_NEAR(got.Blue, want.Blue, 1) << c.Name;
        if (c.TwoSided && inside) {
          EXPECT_LE(got.Green, 20) << "the back colour (250, 20, 10) shows";
        }
        if (!c.TwoSided && c.Ambient == 0.0) {
          const Rgb plain = ShadeVertex(scene.View, normal);
          EXPECT_NEAR(got.Blue, plain.Blue, 1);
        }
        ++checked;
      }
    }
    EXPECT_GT(checked, 500) << c.Name;
  }
}

// F = x - x is 0 everywhere: every ray is a hit where it enters the box,
// and with no gradient the normal faces the eye.
TEST(DrawExactPicture, AVanishingGradientFacesTheEye) {
  auto scratch = std::make_unique<ExactScratch>();
  ExactScene scene;
  SetUpScene({.Formula = "x-x", .Window = 4.0}, scene);
  const ExactOutcome outcome = DrawExactPicture(scene.Program, scene.Settings, scene.View,
                                                scene.Options, scene.Images, *scratch, {});
  const ExactSetup setup = SetUpExact(scene.Program, scene.Settings, scene.View);
  int boxPixels = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const Ray ray = *PixelRay(scene.View, {x, y});
      const Rgb got = PixelAt(scene.Images.Image, x, y);
      if (!ClipToBox(setup, ray).Inside) {
        EXPECT_TRUE(IsBackground(got));
        continue;
      }
      ++boxPixels;
      const Vector3D towardsEye{-ray.Direction.X, -ray.Direction.Y, -ray.Direction.Z};
      const Rgb want = ShadeVertex(scene.View, towardsEye);
      EXPECT_EQ(got.Red, want.Red);
      EXPECT_EQ(got.Green, want.Green);
      EXPECT_EQ(got.Blue, want.Blue);
    }
  }
  EXPECT_EQ(outcome.Hits, boxPixels);
  EXPECT_GT(boxPixels, 800);
}

// ln(z + 1) fails below z = -1: rays that reach there before the surface
// z = e^0.5 - 1 pass through the failing region and show the background;
// the picture is complete and tells the first failure's message.
TEST(DrawExactPicture, AFormulaThatFailsAlongTheRaysKeepsDrawing) {
  auto scratch = std::make_unique<ExactScratch>();
  ExactScene scene;
  SetUpScene({.Formula = "ln(z+1)-0.5", .Beta = -20}, scene);
  const ExactOutcome outcome = DrawExactPicture(scene.Program, scene.Settings, scene.View,
                                                scene.Options, scene.Images, *scratch, {});
  EXPECT_TRUE(outcome.Finished);
  EXPECT_GT(outcome.FailedRays, 100);
  EXPECT_EQ(outcome.Failure, msg::kBadLogArgument);
  EXPECT_GT(outcome.Hits, 100);
  const Rgb surface = SurfaceColor(scene.View);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const Rgb got = PixelAt(scene.Images.Image, x, y);
      if (IsBackground(got)) continue;
      // A lit plane z = const: one brightness, the surface colour scaled.
      const Rgb want = ShadeVertex(scene.View, Vector3D{0, 0, 1});
      EXPECT_EQ(got.Blue, want.Blue) << x << "," << y;
      EXPECT_LE(got.Red, surface.Red);
    }
  }
  // A pole is no root: 1/x - 2 is drawn at x = 1/2 only (and x = 0 never).
  ExactScene pole;
  SetUpScene({.Formula = "1/x-2", .Alfa = 0, .Beta = 90}, pole);
  DrawExactPicture(pole.Program, pole.Settings, pole.View, pole.Options, pole.Images, *scratch, {});
  const ExactSetup setup = SetUpExact(pole.Program, pole.Settings, pole.View);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const Ray ray = *PixelRay(pole.View, {x, y});
      const ExactHit hit = FirstHit(setup, ray, scratch->Parts[0]);
      if (hit.Hit) {
        EXPECT_NEAR(PointAt(ray, hit.Depth).X, 0.5, 0.05) << x << "," << y;
      }
    }
  }
}

// A smoothed picture is drawn at N times the size with the mapping moved
// by (N - 1) / 2: averaged down it is the plain picture but for edge
// pixels.
TEST(DrawExactPicture, ASmoothedPictureAveragesToThePlainOne) {
  auto scratch = std::make_unique<ExactScratch>();
  ExactScene plain, large;
  SetUpScene({.Formula = kFormulas[0]}, plain);
  SetUpScene({.Formula = kFormulas[0], .Size = 128}, large);
  large.View.MapOffsetX += 0.5;
  large.View.MapOffsetY += 0.5;
  DrawExactPicture(plain.Program, plain.Settings, plain.View, plain.Options, plain.Images, *scratch,
                   {});
  DrawExactPicture(large.Program, large.Settings, large.View, large.Options, large.Images, *scratch,
                   {});
  Bitmap24 averaged(64, 64);
  AverageBlocks(large.Images.Image, 2, averaged);
  int far = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const Rgb a = PixelAt(plain.Images.Image, x, y);
      const Rgb b = PixelAt(averaged, x, y);
      if (std::abs(a.Red - b.Red) + std::abs(a.Green - b.Green) + std::abs(a.Blue - b.Blue) > 60) {
        ++far;
      }
    }
  }
  EXPECT_LT(far, 64 * 64 / 10);
}

}  // namespace
}  // namespace isoshade

namespace isoshade {
namespace {

// Bad input finishes with a clear picture: a degree beyond the polynomial
// path's 32 (interval path), an eye inside the box, tangents with poles
// all over the box, and a formula that fails everywhere.
TEST(DrawExactPicture, BadInputFinishes) {
  struct BadCase {
    const char* Name;
    SceneFields Fields;
    long long MinHits, MaxHits;
  };
  const BadCase cases[] = {
      {"degree 80: a sphere seen by intervals",
       {.Formula = "(x^2+y^2+z^2)^40-1", .Size = 40},
       400,
       900},
      {"the eye inside the box",
       {.Formula = "x^2+y^2+z^2-4", .Box = 3, .Dist = 1, .Size = 40},
       1600,
       1600},
      {"tangents with poles", {.Formula = "tan(3*x*y*z)-0.5", .Size = 40}, 1, 1600},
      {"fails everywhere", {.Formula = "ln(0-x^2-1)", .Size = 40}, 0, 0},
  };
  auto scratch = std::make_unique<ExactScratch>();
  for (const BadCase& c : cases) {
    ExactScene scene;
    SetUpScene(c.Fields, scene);
    const ExactOutcome outcome = DrawExactPicture(scene.Program, scene.Settings, scene.View,
                                                  scene.Options, scene.Images, *scratch, {});
    EXPECT_TRUE(outcome.Finished) << c.Name;
    EXPECT_GE(outcome.Hits, c.MinHits) << c.Name;
    EXPECT_LE(outcome.Hits, c.MaxHits) << c.Name;
  }
}

}  // namespace
}  // namespace isoshade

namespace isoshade {
namespace {

// A coarse frame (pixel step 2 or 3, one core and two, a polynomial and an
// interval formula, a picture whose side is no multiple of the step): each
// pixel is the step-1 picture's pixel at the nearest lattice point up and
// to the left, byte for byte.
TEST(DrawExactPicture, ACoarseFrameFillsFromTheFullPicturesLatticePixels) {
  auto scratch = std::make_unique<ExactScratch>();
  for (const char* formula : {"x^2+y^2+z^2-1", "sin(2*x)+cos(3*y)*z-0.2"}) {
    ExactScene full;
    SetUpScene({.Formula = formula, .Size = 70}, full);
    const ExactOutcome whole = DrawExactPicture(full.Program, full.Settings, full.View,
                                                full.Options, full.Images, *scratch, {});
    ASSERT_GT(whole.Hits, 500) << formula;
    for (const int step : {2, 3}) {
      for (const ExactCores cores : {ExactCores::One, ExactCores::Two}) {
        ExactScene coarse;
        SetUpScene({.Formula = formula, .Size = 70}, coarse);
        const ExactOutcome outcome =
            DrawExactPicture(coarse.Program, coarse.Settings, coarse.View, coarse.Options,
                             coarse.Images, *scratch, {}, cores, step);
        EXPECT_TRUE(outcome.Finished);
        long long hits = 0;
        int differ = 0;
        for (int y = 0; y < 70; ++y) {
          for (int x = 0; x < 70; ++x) {
            const Rgb want = PixelAt(full.Images.Image, x - x % step, y - y % step);
            const Rgb got = PixelAt(coarse.Images.Image, x, y);
            if (!(want == got)) ++differ;
            if (x % step == 0 && y % step == 0 && !(want == Rgb{255, 255, 230})) ++hits;
          }
        }
        EXPECT_EQ(differ, 0) << formula << " step " << step;
        EXPECT_EQ(outcome.Hits, hits) << formula << " step " << step;
      }
    }
  }
}

}  // namespace
}  // namespace isoshade
