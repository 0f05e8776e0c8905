// Colour by a function in the exact view: the curvatures at every hit of
// a sphere and a torus against their closed forms, height along a
// meridian, level lines at the right heights, the reference pass beside
// the fast one, and the bad cases (a colour formula failing at hits, a
// constant colour function, ten thousand level lines).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "exact_fixture.h"
#include "trace/color_value.h"
#include "trace/draw_exact_picture.h"
#include "trace/first_hit.h"
#include "trace/pixel_ray.h"

namespace isoshade {
namespace {

using testing::ExactScene;
using testing::SetUpScene;

class ColorByTest : public ::testing::Test {
 protected:
  // Draws the scene with the look; the values and points stay in scratch_.
  ExactOutcome Draw(const char* formula, const ColorOptions& look, int size = 96,
                    double beta = 25) {
    SetUpScene({.Formula = formula, .Beta = beta, .Size = size}, scene_);
    scene_.Options.Color = look;
    return DrawExactPicture(scene_.Program, scene_.Settings, scene_.View, scene_.Options,
                            scene_.Images, *scratch_, ProgressHook(), ExactCores::Two);
  }

  double Value(int x, int y) const {
    return scratch_->ColorValues[static_cast<std::size_t>(y) * scene_.Images.Image.Width() + x];
  }

  // The hit point of pixel (x, y), false where its ray missed.
  bool HitAt(int x, int y, Vector3D& at) const {
    at = scratch_->ColorPoints[static_cast<std::size_t>(y) * scene_.Images.Image.Width() + x];
    return !std::isnan(at.X);
  }

  ExactScene scene_;
  std::unique_ptr<ExactScratch> scratch_ = std::make_unique<ExactScratch>();
};

ColorOptions By(ColorBy by) {
  ColorOptions look;
  look.By = by;
  return look;
}

TEST_F(ColorByTest, TheSpheresCurvaturesAtEveryHit) {
  const double r = 0.8;
  for (const ColorBy by : {ColorBy::GaussCurvature, ColorBy::MeanCurvature}) {
    const ExactOutcome outcome = Draw("x^2+y^2+z^2-0.64", By(by));
    ASSERT_GT(outcome.Hits, 1000);
    EXPECT_EQ(outcome.NoColorValue, 0);
    const double expected = by == ColorBy::GaussCurvature ? 1.0 / (r * r) : 1.0 / r;
    long long checked = 0;
    for (int y = 0; y < 96; ++y) {
      for (int x = 0; x < 96; ++x) {
        Vector3D at;
        if (!HitAt(x, y, at)) continue;
        ++checked;
        ASSERT_NEAR(std::fabs(Value(x, y)), expected, 1e-9 * expected) << x << ", " << y;
      }
    }
    EXPECT_EQ(checked, outcome.Hits);
  }
}

TEST_F(ColorByTest, TheTorusGaussCurvatureBySide) {
  // Tube radius 0.5 about a circle of radius 1: K = cos v / (r (R + r cos v)),
  // positive outside, negative inside, 0 on the top and bottom circles.
  Draw("sqr(x^2+y^2+z^2+0.75)-4*(x^2+y^2)", By(ColorBy::GaussCurvature), 128, 50);
  int outside = 0, inside = 0, top = 0;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      Vector3D at;
      if (!HitAt(x, y, at)) continue;
      const double rho = std::sqrt(at.X * at.X + at.Y * at.Y);
      const double cosV = (rho - 1.0) / 0.5;
      const double expected = cosV / (0.5 * (1.0 + 0.5 * cosV));
      ASSERT_NEAR(Value(x, y), expected, 1e-6) << x << ", " << y;
      if (rho > 1.1) {
        ++outside;
        EXPECT_GT(Value(x, y), 0.0);
      }
      if (rho < 0.9) {
        ++inside;
        EXPECT_LT(Value(x, y), 0.0);
      }
      if (std::fabs(rho - 1.0) < 0.02) {
        ++top;
        EXPECT_LT(std::fabs(Value(x, y)), 0.1);
      }
    }
  }
  EXPECT_GT(outside, 100);
  EXPECT_GT(inside, 100);
  EXPECT_GT(top, 10);
}

TEST_F(ColorByTest, HeightFallsDownTheMiddleColumn) {
  // Seen from the side (beta 0), the middle column runs along a meridian
  // of the sphere's front: z and its colour's place along the map fall
  // row by row.
  Draw("x^2+y^2+z^2-1", By(ColorBy::Height), 96, 0);
  double last = INFINITY;
  int rows = 0;
  for (int y = 0; y < 96; ++y) {
    Vector3D at;
    if (!HitAt(48, y, at)) continue;
    EXPECT_EQ(Value(48, y), at.Z);
    EXPECT_LT(Value(48, y), last) << "row " << y;
    last = Value(48, y);
    ++rows;
  }
  EXPECT_GT(rows, 40);
}

TEST_F(ColorByTest, LevelLinesOfHeightLieAtTheLevels) {
  ColorOptions look = By(ColorBy::Height);
  look.RangeGiven = true;
  look.Low = -1.0;
  look.High = 1.0;
  Draw("x^2+y^2+z^2-1", look, 128);
  const Bitmap24 plain = scene_.Images.Image;
  look.Contours = 3;  // at -0.5, 0 and 0.5
  Draw("x^2+y^2+z^2-1", look, 128);
  const Bitmap24& lined = scene_.Images.Image;
  const auto band = [](double z) { return z < -0.5 ? 0 : (z < 0.0 ? 1 : (z < 0.5 ? 2 : 3)); };
  int marked = 0;
  for (int y = 0; y + 1 < 128; ++y) {
    for (int x = 0; x + 1 < 128; ++x) {
      Vector3D at, right, below;
      if (!HitAt(x, y, at)) continue;
      const bool crosses = (HitAt(x + 1, y, right) && band(right.Z) != band(at.Z)) ||
                           (HitAt(x, y + 1, below) && band(below.Z) != band(at.Z));
      const std::uint8_t* was = plain.Row(y) + 3 * x;
      const std::uint8_t* is = lined.Row(y) + 3 * x;
      const bool isMarked = was[0] != is[0] || was[1] != is[1] || was[2] != is[2];
      // A pixel shaded to black shows no line.
      if (!isMarked && was[0] + was[1] + was[2] == 0) continue;
      EXPECT_EQ(isMarked, crosses) << x << ", " << y << " at z " << at.Z;
      marked += isMarked;
    }
  }
  EXPECT_GT(marked, 100);
}

TEST_F(ColorByTest, TheReferencePassColoursAlike) {
  ColorOptions look = By(ColorBy::Height);
  look.Contours = 4;
  look.Legend = true;
  Draw("x^2+y^2+z^2-1", look, 64);
  const Bitmap24 fast = scene_.Images.Image;
  FillBackground(scene_.Images, 255, 255, 230);
  GradientScratch gradient;
  DrawExactPictureReference(scene_.Program, scene_.Settings, scene_.View, scene_.Options,
                            scene_.Images, gradient);
  // The reference's hits may differ at the rim: most pixels agree.
  int same = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) same += fast.Row(y)[3 * x] == scene_.Images.Image.Row(y)[3 * x];
  }
  EXPECT_GT(same, 64 * 64 * 95 / 100);
}

TEST_F(ColorByTest, BadCasesGiveDefinedColours) {
  struct Case {
    const char* Colour;
    int Contours;
    bool SomeFail;
  };
  const Case cases[] = {
      {"ln(x)", 0, true},     // fails on half of the sphere
      {"1", 5, false},        // constant: one colour, no line
      {"x*y", 10000, false},  // every pixel may be a line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Colour);
    ColorOptions look = By(ColorBy::Formula);
    look.Formula = c.Colour;
    look.Contours = c.Contours;
    look.Legend = true;
    const ExactOutcome outcome = Draw("x^2+y^2+z^2-1", look, 64);
    EXPECT_EQ(outcome.NoColorValue > 0, c.SomeFail);
    EXPECT_EQ(outcome.ColorFailure.empty(), !c.SomeFail);
    EXPECT_GT(outcome.Hits, 0);
  }
}

}  // namespace
}  // namespace isoshade
