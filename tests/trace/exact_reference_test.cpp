// The fast exact pass held to its reference on gallery scenes at their
// views and a failing formula: wherever the reference (dense sampling and
// bisection) is unambiguous, the same hit or miss, and the depth within a
// pixel's footprint there (its depth times the angle a pixel spans). And
// the reference picture: the same pixels surface or background as the
// fast one but for a few.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "formula/evaluate_postfix.h"
#include "formula/variables.h"
#include "trace/draw_exact_picture.h"
#include "trace/exact_fixture.h"
#include "trace/first_hit.h"
#include "trace/first_hit_reference.h"

namespace isoshade {
namespace {

using testing::GalleryFields;

const GalleryFields kScenes[] = {
    {"sphere",
     "x^2+y^2+z^2-1",
     {-1.2, 1.2, -1.2, 1.2, -1.2, 1.2},
     {-1.5, 1.5, -1.5, 1.5},
     60,
     25,
     15,
     0,
     {70, 130, 240}},
    {"torus",
     "sqr(x^2+y^2+z^2+k^2-0.25)-4*k^2*(x^2+y^2)",
     {-1.7, 1.7, -1.7, 1.7, -0.6, 0.6},
     {-1.8, 1.8, -1.8, 1.8},
     60,
     35,
     15,
     1,
     {230, 140, 40}},
    {"Barth sextic",
     "4*(2.618034*x^2-y^2)*(2.618034*y^2-z^2)*(2.618034*z^2-x^2)-4.236068*sqr(x^2+y^2+z^2-1)",
     {-1.2, 1.2, -1.2, 1.2, -1.2, 1.2},
     {-1.7, 1.7, -1.7, 1.7},
     0,
     20,
     15,
     0,
     {240, 170, 60}},
    {"Steiner's Roman surface",
     "x^2*y^2+y^2*z^2+z^2*x^2-x*y*z",
     {-0.56, 0.56, -0.56, 0.56, -0.56, 0.56},
     {-0.7, 0.7, -0.7, 0.7},
     60,
     30,
     15,
     0,
     {220, 90, 110}},
    {"cross-cap",
     "4*x^2*(x^2+y^2+z^2+z)+y^2*(y^2+z^2-1)",
     {-0.55, 0.55, -1.05, 1.05, -1.05, 1.05},
     {-1.4, 1.4, -1.4, 1.4},
     120,
     25,
     15,
     0,
     {170, 90, 200}},
    {"gyroid",
     "sin(x)*cos(y)+sin(y)*cos(z)+sin(z)*cos(x)-k",
     {-4, 4, -4, 4, -4, 4},
     {-6.8, 6.8, -6.8, 6.8},
     30,
     25,
     20,
     0,
     {90, 200, 120}},
    {"a failing formula",
     "ln(z+1)-0.5+0.1*sin(3*x)",
     {-1.5, 1.5, -1.5, 1.5, -1.5, 1.5},
     {-1.5, 1.5, -1.5, 1.5},
     60,
     -20,
     15,
     0,
     {70, 130, 240}},
    // Degree 18, and F far smaller than its expanded coefficients' rounding
    // between the planes: the polynomial alone shows roots there.
    {"a product of 18 planes",
     "(x-0.1)*(y-0.1)*(z-0.1)*(x-0.2)*(y-0.2)*(z-0.2)*(x-0.3)*(y-0.3)*(z-0.3)*(x-0.4)*(y-0.4)*(z-"
     "0.4)*(x-0.5)*(y-0.5)*(z-0.5)*(x+0.1)*(y+0.1)*(z+0.1)",
     {-1.1, 1.1, -1.1, 1.1, -1.1, 1.1},
     {-1.5, 1.5, -1.5, 1.5},
     60,
     25,
     15,
     0,
     {10, 150, 255}},
    {"a pole",
     "1/(x-0.2)-2+y",
     {-1.5, 1.5, -1.5, 1.5, -1.5, 1.5},
     {-1.5, 1.5, -1.5, 1.5},
     20,
     30,
     15,
     0,
     {70, 130, 240}},
};

// Whether the evaluator's F has opposite signs a little before and after
// `depth` along the ray: a root there.
bool ChangesSign(const testing::ExactScene& scene, const Ray& ray, double depth, double step) {
  const FormulaParameters parameters = variable::ParametersOf(scene.View);
  double value[2];
  for (int i = 0; i < 2; ++i) {
    const Vector3D p = PointAt(ray, depth + (i == 0 ? -step : step));
    const Evaluation e = EvaluatePostfix(scene.Program, parameters, p);
    if (!e.Message.empty()) return false;
    value[i] = e.Value;
  }
  return (value[0] < 0.0 && value[1] > 0.0) || (value[0] > 0.0 && value[1] < 0.0);
}

// Same hit or miss on every pixel where the reference is unambiguous, the
// depth within a footprint; a hit earlier than the reference's only where
// F changes sign there (two roots within half a footprint, which the
// reference's samples step over).
TEST(ExactReference, TheFastPassAgreesWhereTheReferenceIsUnambiguous) {
  auto scratch = std::make_unique<RayScratch>();
  for (const GalleryFields& fields : kScenes) {
    testing::ExactScene scene;
    testing::SetUpGalleryScene(fields, 64, scene);
    const ExactSetup setup = SetUpExact(scene.Program, scene.Settings, scene.View);
    ViewState point = scene.View;
    int clear = 0, hits = 0, hitMismatch = 0, depthMismatch = 0, earlierRoots = 0;
    double worstDepth = 0.0;  // in footprints
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const Ray ray = *PixelRay(scene.View, {x, y});
        const ReferenceHit reference = FirstHitReference(setup, ray, point);
        if (!reference.Clear) continue;
        ++clear;
        const ExactHit fast = FirstHit(setup, ray, *scratch);
        if (fast.Hit != reference.Hit) {
          ++hitMismatch;
          continue;
        }
        if (!fast.Hit) continue;
        ++hits;
        const double footprint = reference.Depth * setup.PixelAngle;
        const double off = std::fabs(fast.Depth - reference.Depth) / footprint;
        worstDepth = std::max(worstDepth, off);
        if (off > 1.0 && fast.Depth < reference.Depth &&
            ChangesSign(scene, ray, fast.Depth, footprint / 64.0)) {
          ++earlierRoots;  // a pair of roots the reference's samples stepped over
        } else if (off > 1.0) {
          ++depthMismatch;
        }
      }
    }
    std::printf(
        "%-24s clear %4d of 4096, hits %4d, hit/miss differ %d, depth beyond a "
        "footprint %d, worst %.3g footprints, earlier roots %d\n",
        fields.Name, clear, hits, hitMismatch, depthMismatch, worstDepth, earlierRoots);
    EXPECT_GT(clear, 2000) << fields.Name;
    EXPECT_GT(hits, 100) << fields.Name;
    EXPECT_EQ(hitMismatch, 0) << fields.Name;
    EXPECT_EQ(depthMismatch, 0) << fields.Name;
  }
}

// The picture culls blocks of pixels and depth slabs by interval bounds
// before any ray is searched: every pixel must still be surface exactly
// where the reference finds a hit, wherever it is unambiguous.
TEST(ExactReference, TheCulledPictureHitsWhereTheReferenceHits) {
  auto scratch = std::make_unique<ExactScratch>();
  for (const GalleryFields& fields : kScenes) {
    testing::ExactScene scene;
    testing::SetUpGalleryScene(fields, 64, scene);
    const ExactOutcome outcome = DrawExactPicture(scene.Program, scene.Settings, scene.View,
                                                  scene.Options, scene.Images, *scratch, {});
    ASSERT_TRUE(outcome.Finished);
    const ExactSetup setup = SetUpExact(scene.Program, scene.Settings, scene.View);
    ViewState point = scene.View;
    int clear = 0, differ = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const ReferenceHit reference =
            FirstHitReference(setup, *PixelRay(scene.View, {x, y}), point);
        if (!reference.Clear) continue;
        ++clear;
        const std::uint8_t* p = scene.Images.Image.Row(y) + 3 * x;
        const bool background = p[0] == 230 && p[1] == 255 && p[2] == 255;
        if (background == reference.Hit) ++differ;
      }
    }
    EXPECT_GT(clear, 2000) << fields.Name;
    EXPECT_EQ(differ, 0) << fields.Name;
  }
}

TEST(ExactReference, TheReferencePictureShowsTheSameSurface) {
  auto scratch = std::make_unique<ExactScratch>();
  GradientScratch gradient;
  for (const GalleryFields& fields : kScenes) {
    testing::ExactScene fast, reference;
    testing::SetUpGalleryScene(fields, 48, fast);
    testing::SetUpGalleryScene(fields, 48, reference);
    const ExactOutcome a = DrawExactPicture(fast.Program, fast.Settings, fast.View, fast.Options,
                                            fast.Images, *scratch, {});
    const ExactOutcome b =
        DrawExactPictureReference(reference.Program, reference.Settings, reference.View,
                                  reference.Options, reference.Images, gradient);
    EXPECT_NEAR(static_cast<double>(a.Hits), static_cast<double>(b.Hits), 48 * 48 / 50.0)
        << fields.Name;
    EXPECT_EQ(a.Failure.empty(), b.Failure.empty()) << fields.Name;
  }
}

}  // namespace
}  // namespace isoshade
