// Exact pictures at the edges of the doubles: an eye a hair from the
// picture plane (the depths of the box at 1e300 while the rays end near
// 1), F beyond the intervals' 1e150 everywhere, and a formula whose
// enclosure cannot be given anywhere, seen close up. Each picture
// finishes, counts its undecided rays, and every pixel is what the ray's
// own geometry says (a hit where the ray meets the surface inside the box).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "trace/draw_exact_picture.h"
#include "trace/exact_fixture.h"
#include "trace/ray_intervals.h"

namespace isoshade {
namespace {

using testing::ExactScene;
using testing::SetUpScene;

enum class Expect { Miss, Hit, Unsure };

// Whether the ray meets F = 0 inside the box, by the geometry of the
// case's surface; Unsure within a hair of the box's faces.
using Oracle = Expect (*)(const Ray& ray, const RaySegment& segment);

Expect Within(double t, const RaySegment& segment) {
  const double hair = 1e-9 * (1.0 + segment.Far);
  if (std::fabs(t - segment.Far) < hair || std::fabs(t - segment.Near) < hair) {
    return Expect::Unsure;
  }
  return t > segment.Near && t < segment.Far ? Expect::Hit : Expect::Miss;
}

// The sphere |P - (cx, 0, 0)| = 1 around the eye: the ray's one root ahead.
template <int kTenthsX>
Expect SphereAround(const Ray& ray, const RaySegment& segment) {
  const Vector3D o{ray.Origin.X - kTenthsX / 10.0, ray.Origin.Y, ray.Origin.Z};
  const Vector3D& d = ray.Direction;
  const double b = o.X * d.X + o.Y * d.Y + o.Z * d.Z;
  const double c = o.X * o.X + o.Y * o.Y + o.Z * o.Z - 1.0;
  return Within(-b + std::sqrt(b * b - c), segment);
}

// The planes x = -1 and x = 1 around the eye.
Expect Planes(const Ray& ray, const RaySegment& segment) {
  const double dx = ray.Direction.X;
  if (dx == 0.0) return Expect::Miss;
  return Within(((dx > 0.0 ? 1.0 : -1.0) - ray.Origin.X) / dx, segment);
}

Expect Nothing(const Ray&, const RaySegment&) { return Expect::Miss; }

struct LimitCase {
  const char* Name;
  const char* Formula;
  double Beta, Dist, Window, ParamK;
  Oracle Surface;
  bool AllUndecided;  // every ray runs out of its budget (else none does)
};

TEST(ExactLimits, PicturesAtTheEdgesFinishAndShowWhatTheRaysMeet) {
  constexpr int kSize = 40;
  const LimitCase cases[] = {
      {"the unit sphere from its centre", "x^2+y^2+z^2-1", 25, 1e-300, 1.5, 0, &SphereAround<0>,
       false},
      {"a shifted sphere from inside", "(x-0.3)^2+y^2+z^2-1", 25, 1e-300, 1.5, 0, &SphereAround<3>,
       false},
      {"two planes from the centre", "x^4-1", -1e-30, 1e-30, 1.5, 0, &Planes, false},
      {"F above 1e150 everywhere", "k+sin(y)", 25, 15, 1.5, 1e153, &Nothing, false},
      {"F below -1e150 everywhere", "sin(y)-k", 25, 15, 1.5, 1e153, &Nothing, false},
      // No enclosure of a factorial of x, and the evaluator fails at every
      // point but the whole numbers: each ray would split down to a
      // footprint of a ten-thousandth.
      {"a factorial close up", "fa(x)-y", 25, 15, 0.005, 0, &Nothing, true},
  };
  auto scratch = std::make_unique<ExactScratch>();
  for (const LimitCase& c : cases) {
    ExactScene scene;
    SetUpScene({.Formula = c.Formula,
                .Box = 1.1,
                .Window = c.Window,
                .Beta = c.Beta,
                .Dist = c.Dist,
                .Size = kSize,
                .ParamK = c.ParamK},
               scene);
    const ExactOutcome outcome = DrawExactPicture(scene.Program, scene.Settings, scene.View,
                                                  scene.Options, scene.Images, *scratch, {});
    ASSERT_TRUE(outcome.Finished) << c.Name;
    EXPECT_EQ(outcome.UndecidedRays, c.AllUndecided ? kSize * kSize : 0) << c.Name;
    const ExactSetup setup = SetUpExact(scene.Program, scene.Settings, scene.View);
    int hits = 0, sure = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const std::optional<Ray> ray = PixelRay(scene.View, PixelPoint{x, y});
        ASSERT_TRUE(ray.has_value()) << c.Name << " at " << x << "," << y;
        const Expect expected = c.Surface(*ray, ClipToBox(setup, *ray));
        const std::uint8_t* p = scene.Images.Image.Row(y) + 3 * x;
        const bool drawn = !(p[0] == 230 && p[1] == 255 && p[2] == 255);
        hits += drawn;
        if (expected == Expect::Unsure) continue;
        ++sure;
        EXPECT_EQ(drawn, expected == Expect::Hit) << c.Name << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(hits, outcome.Hits) << c.Name;
    EXPECT_GT(sure, kSize * kSize * 9 / 10) << c.Name;
  }
}

// A finite range beyond 1e150 is a bound: wholly on one side of 0 it
// leaves the piece out; holding 0, or overflowing, it is no bound.
TEST(BoundPiece, TellsRangesBeyondTheLimitThatLeaveOutZero) {
  struct LargeCase {
    const char* Formula;
    double ParamK;
    PieceStatus Status;
  };
  const LargeCase cases[] = {
      {"k+sin(y)", 1e153, PieceStatus::Bounded},
      {"sin(y)-k", 1e153, PieceStatus::Bounded},
      {"k*k*(x+2)+1", 1e153, PieceStatus::Bounded},  // 1e306 .. 3e306
      {"k*x", 1e153, PieceStatus::MayFail},          // x from -1 to 1
      {"k*k*x*1000", 1e153, PieceStatus::MayFail},   // beyond the doubles
      {"ln(x-2)*k", 1e153, PieceStatus::Fails},      // fails before the large range
      {"k*(x+2)+ln(x-2)", 1e153, PieceStatus::MayFail},
  };
  auto scratch = std::make_unique<RayIntervalScratch>();
  for (const LargeCase& c : cases) {
    PostfixProgram program;
    ASSERT_EQ(CompilePostfix(c.Formula, program), "") << c.Formula;
    scratch->Point.ParamK = c.ParamK;
    const PieceBounds b =
        BoundPiece(program, Vector3D{-1, 0.5, 0}, Vector3D{2, 0, 0}, 0.0, 1.0, *scratch);
    EXPECT_EQ(static_cast<int>(b.Status), static_cast<int>(c.Status)) << c.Formula;
    if (b.Status == PieceStatus::Bounded) {
      EXPECT_TRUE(b.Low > 1e150 || b.High < -1e150) << c.Formula;
    }
  }
}

}  // namespace
}  // namespace isoshade
