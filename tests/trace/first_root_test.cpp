// The first root of a ray polynomial by Bernstein subdivision, on
// polynomials whose roots are known (simple, double, close pairs, at the
// ends, none, zero everywhere), and on whole rays: the sphere's depth
// against the analytic one, F = g² of the sphere and a cylinder thinner
// than a fifth of the lattice's step drawn where the lattice finds no
// triangle at all.
#include "trace/first_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "surface/extract_triangles.h"
#include "surface/sample_grid.h"
#include "surface/set_grid_step.h"
#include "surface/triangle_store.h"
#include "surface/value_grid.h"
#include "trace/exact_fixture.h"
#include "trace/first_hit.h"

namespace isoshade {
namespace {

// The power coefficients of the product of (s - r) over the roots, times
// `sign` and the extra factor 1 + s^2 (no real root).
RayCoefficients FromRoots(const std::vector<double>& roots, bool withPositiveFactor, int& degree) {
  RayCoefficients c{};
  c[0] = 1.0;
  degree = 0;
  auto times = [&](double a0, double a1, double a2, int d) {
    RayCoefficients out{};
    for (int i = 0; i <= degree; ++i) {
      out[i] += c[i] * a0;
      if (d >= 1) out[i + 1] += c[i] * a1;
      if (d >= 2) out[i + 2] += c[i] * a2;
    }
    c = out;
    degree += d;
  };
  for (double r : roots) times(-r, 1.0, 0.0, 1);
  if (withPositiveFactor) times(1.0, 0.0, 1.0, 2);
  return c;
}

struct RootCase {
  const char* Name;
  std::vector<double> Roots;
  bool PositiveFactor;
  std::optional<double> First;
  double Tolerance;
};

TEST(FirstRoot, FindsTheLeftmostRootOfKnownPolynomials) {
  // A double root is only known to within about the square root of the
  // band of doubt (1e-12 of the coefficients): 1e-5 of the segment.
  const RootCase cases[] = {
      {"one simple root", {0.37}, false, 0.37, 1e-7},
      {"three roots, the first found", {0.8, 0.21, 0.55}, true, 0.21, 1e-7},
      {"a root left of the segment is not in it", {-0.2, 0.6}, false, 0.6, 1e-7},
      {"roots outside only", {-0.5, 1.5}, true, std::nullopt, 0.0},
      {"no real root", {}, true, std::nullopt, 0.0},
      {"a double root (touching)", {0.43, 0.43}, true, 0.43, 1e-5},
      {"a double root behind a simple one", {0.7, 0.7, 0.9}, false, 0.7, 1e-5},
      {"a close pair drawn at its left end", {0.3, 0.3 + 1e-7}, false, 0.3, 2e-6},
      {"a root at the near end", {0.0, 0.5}, false, 0.0, 0.0},
      {"a root at the far end", {1.0}, true, 1.0, 1e-6},
      {"degree 12 with six roots",
       {0.05, 0.15, 0.35, 0.65, 0.85, 0.95, 1.2, 1.3, 1.4, 1.5},
       true,
       0.05,
       1e-7},
  };
  FirstRootScratch scratch;
  for (const RootCase& c : cases) {
    int degree = 0;
    const RayCoefficients p = FromRoots(c.Roots, c.PositiveFactor, degree);
    const std::optional<double> found = FirstRoot(p, degree, scratch);
    ASSERT_EQ(found.has_value(), c.First.has_value()) << c.Name;
    if (found) {
      EXPECT_NEAR(*found, *c.First, c.Tolerance) << c.Name;
    }
  }
}

TEST(FirstRoot, ZeroEverywhereIsAHitAtTheNearEnd) {
  FirstRootScratch scratch;
  RayCoefficients zero{};
  EXPECT_EQ(FirstRoot(zero, 4, scratch), 0.0);
  RayCoefficients constant{};
  constant[0] = 2.0;
  EXPECT_EQ(FirstRoot(constant, 0, scratch), std::nullopt);
}

// Hits of rays through every pixel of the picture.
int CountHits(const testing::ExactScene& scene, const ExactSetup& setup, RayScratch& scratch) {
  int hits = 0;
  const int size = scene.Images.Image.Width();
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::optional<Ray> ray = PixelRay(scene.View, PixelPoint{x, y});
      if (ray && FirstHit(setup, *ray, scratch).Hit) ++hits;
    }
  }
  return hits;
}

// Triangles the lattice of the scene's settings finds.
int LatticeTriangles(testing::ExactScene& scene) {
  SetGridStep(scene.Settings, scene.View);
  ValueGrid grid;
  EXPECT_EQ(SampleGrid(scene.Settings, scene.Program, scene.View, grid), "");
  TriangleStore store;
  ExtractTriangles(grid, store);
  return store.TriangleCount;
}

TEST(FirstHit, TheSphereAtItsAnalyticDepth) {
  testing::ExactScene scene;
  testing::SetUpScene({.Formula = "x^2+y^2+z^2-1"}, scene);
  const ExactSetup setup = SetUpExact(scene.Program, scene.Settings, scene.View);
  ASSERT_EQ(setup.Degree, 2);
  auto scratch = std::make_unique<RayScratch>();
  int hits = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const std::optional<Ray> ray = PixelRay(scene.View, PixelPoint{x, y});
      ASSERT_TRUE(ray);
      // |o + t d|^2 = 1: t^2 + 2 (o.d) t + |o|^2 - 1 = 0.
      const Vector3D& o = ray->Origin;
      const Vector3D& d = ray->Direction;
      const double b = o.X * d.X + o.Y * d.Y + o.Z * d.Z;
      const double c = o.X * o.X + o.Y * o.Y + o.Z * o.Z - 1.0;
      const double discriminant = b * b - c;
      const ExactHit hit = FirstHit(setup, *ray, *scratch);
      if (discriminant < -1e-6) {
        EXPECT_FALSE(hit.Hit) << x << "," << y;
      } else if (discriminant > 1e-6) {
        ASSERT_TRUE(hit.Hit) << x << "," << y;
        EXPECT_NEAR(hit.Depth, -b - std::sqrt(discriminant), 1e-5) << x << "," << y;
        ++hits;
      }
    }
  }
  EXPECT_GT(hits, 500);  // the disc covers a good part of the picture
}

TEST(FirstHit, ASquaredSphereIsDrawnWhereTheLatticeSeesNothing) {
  testing::ExactScene plain;
  testing::SetUpScene({.Formula = "x^2+y^2+z^2-1"}, plain);
  testing::ExactScene squared;
  testing::SetUpScene({.Formula = "sqr(x^2+y^2+z^2-1)"}, squared);
  EXPECT_EQ(LatticeTriangles(squared), 0);  // F >= 0 everywhere: no sign change

  auto scratch = std::make_unique<RayScratch>();
  const ExactSetup setupPlain = SetUpExact(plain.Program, plain.Settings, plain.View);
  const ExactSetup setupSquared = SetUpExact(squared.Program, squared.Settings, squared.View);
  ASSERT_EQ(setupSquared.Degree, 4);
  // The same disc, pixel for pixel but for rays that graze the rim.
  int differ = 0;
  int hits = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const std::optional<Ray> ray = PixelRay(plain.View, PixelPoint{x, y});
      const ExactHit a = FirstHit(setupPlain, *ray, *scratch);
      const ExactHit b = FirstHit(setupSquared, *ray, *scratch);
      if (a.Hit != b.Hit) ++differ;
      if (a.Hit && b.Hit) {
        ++hits;
        // Double roots to within 1e-3 (a pixel's footprint here is 0.047).
        EXPECT_NEAR(a.Depth, b.Depth, 1e-3) << x << "," << y;
      }
    }
  }
  EXPECT_GT(hits, 500);
  EXPECT_LE(differ, 4);
}

TEST(FirstHit, ACylinderThinnerThanAFifthOfTheStepIsDrawn) {
  // Radius 0.01: 0.02 across, below a fifth of the 21-point lattice's step
  // 0.15, and wider than a pixel (0.0156 for a window 1 across at 64).
  testing::ExactScene scene;
  testing::SetUpScene({.Formula = "(x-0.075)^2+(y-0.075)^2-0.0001", .Window = 0.5}, scene);
  scene.Settings.NodalPoints = 21;
  EXPECT_EQ(LatticeTriangles(scene), 0);
  const ExactSetup setup = SetUpExact(scene.Program, scene.Settings, scene.View);
  auto scratch = std::make_unique<RayScratch>();
  // Every row of the picture crosses the upright cylinder.
  for (int y = 0; y < 64; ++y) {
    int hits = 0;
    for (int x = 0; x < 64; ++x) {
      const std::optional<Ray> ray = PixelRay(scene.View, PixelPoint{x, y});
      if (FirstHit(setup, *ray, *scratch).Hit) ++hits;
    }
    EXPECT_GE(hits, 1) << "row " << y;
    EXPECT_LE(hits, 4) << "row " << y;
  }
  // Through the interval path as well.
  const ExactSetup intervals = SetUpExact(scene.Program, scene.Settings, scene.View, true);
  EXPECT_GE(CountHits(scene, intervals, *scratch), 64);
}

}  // namespace
}  // namespace isoshade
