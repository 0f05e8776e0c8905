#include "view/set_view_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/vector_ops.h"
#include "view/angles.h"
#include "view/project_central.h"
#include "view/set_light_dir.h"
#include "view_test_support.h"

namespace isoshade {
namespace {

using testing::AxisU;
using testing::AxisV;
using testing::Cross;
using testing::ExpectNear;
using testing::kSixDecimals;

struct FrameCase {
  double alfa;
  double beta;
  Vector3D u;
  Vector3D v;
  Vector3D normal;
};

// Inside 0 < alfa <= 360, 0 < beta <= 180: each quadrant, the quarter turns
// on their boundaries, the mirrored last quadrant and a view from below the
// top.
TEST(SetViewFrame, FrameTableInsideTheRanges) {
  const FrameCase cases[] = {
      {60,
       25,
       {-0.866025, 0.5, 0},
       {-0.211309, -0.365998, 0.906308},
       {0.453154, 0.784886, 0.422618}},
      {120,
       25,
       {-0.866025, -0.5, 0},
       {0.211309, -0.365998, 0.906308},
       {-0.453154, 0.784886, 0.422618}},
      {200,
       25,
       {0.342020, -0.939693, 0},
       {0.397131, 0.144544, 0.906308},
       {-0.851651, -0.309976, 0.422618}},
      {300,
       25,
       {0.866025, 0.5, 0},
       {-0.211309, 0.365998, 0.906308},
       {0.453154, -0.784886, 0.422618}},
      {90, 25, {-1, 0, 0}, {0, -0.422618, 0.906308}, {0, 0.906308, 0.422618}},
      {180, 25, {0, -1, 0}, {0.422618, 0, 0.906308}, {-0.906308, 0, 0.422618}},
      {270, 25, {1, 0, 0}, {0, 0.422618, 0.906308}, {0, -0.906308, 0.422618}},
      {360, 25, {0, 1, 0}, {-0.422618, 0, 0.906308}, {0.906308, 0, 0.422618}},
      {60, 120, {-0.866025, 0.5, 0}, {-0.433013, -0.75, -0.5}, {-0.25, -0.433013, 0.866025}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "alfa " << c.alfa << ", beta " << c.beta);
    ViewState view;
    SetViewFrame(view, c.alfa, c.beta, 15.0);
    ExpectNear(AxisU(view), c.u, kSixDecimals);
    ExpectNear(AxisV(view), c.v, kSixDecimals);
    ExpectNear(view.ViewNormal, c.normal, kSixDecimals);
    ExpectNear(view.Eye, Vector3D{15 * c.normal.X, 15 * c.normal.Y, 15 * c.normal.Z}, 2e-5);
  }
}

// The axes of the default view come from the triangle that the plane
// N.p = 1 cuts out of the coordinate axes: Ux = -cC*sqrt(1 - cA^2),
// Vx = cC*cA, Uy = cD*sqrt(1 - cB^2), Vy = cD*cB, so the four cosines can
// be read back from the axes.
TEST(SetViewFrame, DefaultViewEyeAndAxisTriangleCosines) {
  ViewState view;
  SetViewFrame(view, 60.0, 25.0, 15.0);
  ExpectNear(view.Eye, Vector3D{6.797308, 11.773284, 6.339274}, kSixDecimals);

  const double* b = view.ScreenBasis;
  const double cC = std::hypot(b[0], b[1]);
  const double cD = std::hypot(b[2], b[3]);
  EXPECT_NEAR(b[1] / cC, -0.237045, kSixDecimals);  // cA
  EXPECT_NEAR(b[3] / cD, -0.590662, kSixDecimals);  // cB
  EXPECT_NEAR(cC, 0.891432, kSixDecimals);
  EXPECT_NEAR(cD, 0.619641, kSixDecimals);
}

// What every frame must be: U and V unit length and perpendicular to each
// other, U horizontal, U x V = ViewNormal (not mirrored), ViewNormal the
// unit direction of the eye, and all of it the closed form of the angles.
void ExpectSoundFrame(double alfa, double beta, double d, double tolerance) {
  SCOPED_TRACE(::testing::Message() << "alfa " << alfa << ", beta " << beta);
  ViewState view;
  SetViewFrame(view, alfa, beta, d);
  const Vector3D u = AxisU(view);
  const Vector3D v = AxisV(view);
  const Vector3D n = view.ViewNormal;

  const double a = DegreesToRadians(alfa);
  const double b = DegreesToRadians(beta);
  ExpectNear(u, Vector3D{-std::sin(a), std::cos(a), 0}, tolerance);
  ExpectNear(v, Vector3D{-std::cos(a) * std::sin(b), -std::sin(a) * std::sin(b), std::cos(b)},
             tolerance);
  ExpectNear(n, Vector3D{std::cos(a) * std::cos(b), std::sin(a) * std::cos(b), std::sin(b)},
             tolerance);

  EXPECT_NEAR(Norm(u), 1.0, tolerance);
  EXPECT_NEAR(Norm(v), 1.0, tolerance);
  EXPECT_NEAR(Dot(u, v), 0.0, tolerance);
  EXPECT_EQ(u.Z, 0.0);
  ExpectNear(Cross(u, v), n, tolerance);
  ExpectNear(view.Eye, Vector3D{d * n.X, d * n.Y, d * n.Z}, tolerance * std::fabs(d));
}

TEST(SetViewFrame, AnglesOutsideTheRangesGiveTheUnmirroredFrame) {
  const double angles[][2] = {
      {0, 25},      // no horizontal turn at all (the axis points would divide by zero)
      {60, 0},      // eye in the xy-plane
      {0, 0},       // both
      {-30, 25},    // negative horizontal angle
      {-300, 40},   //
      {400, 25},    // more than a full turn
      {725, 70},    //
      {60, -25},    // from below the xy-plane
      {200, -120},  //
      {60, 200},    // vertical angle past the top
      {-90, 270},   //
      {1e9, 1e9},   // far out
      {-1e9, 33},   //
  };
  for (const auto& angle : angles) ExpectSoundFrame(angle[0], angle[1], 15.0, 1e-12);
}

TEST(SetViewFrame, AnglesInsideTheRangesAgreeWithTheClosedForm) {
  // A sweep through both ranges, including the quarter turns and the very
  // ends, where the axis triangle degenerates. There a cosine within
  // rounding of -1 leaves a sine of about 1e-8 instead of 0: far below a
  // pixel, but it sets the tolerance.
  constexpr double kTolerance = 1e-7;
  for (double alfa = 7.5; alfa <= 360.0; alfa += 7.5) {
    for (double beta = 5.0; beta <= 180.0; beta += 5.0) {
      ExpectSoundFrame(alfa, beta, 15.0, kTolerance);
    }
  }
  ExpectSoundFrame(1e-7, 25, 15.0, kTolerance);
  ExpectSoundFrame(1e-300, 25, 15.0, kTolerance);
  ExpectSoundFrame(60, 1e-300, 15.0, kTolerance);
  ExpectSoundFrame(360, 180, 15.0, kTolerance);
}

// At a quarter turn rounding makes |cos| of the axis triangle exceed 1 by a
// hair for some vertical angles (these among them); the sine is then 0.
TEST(SetViewFrame, QuarterTurnWithCosineJustAboveOneHasFiniteAxes) {
  for (double beta : {1.0, 15.0, 19.1}) {
    ViewState view;
    SetViewFrame(view, 90.0, beta, 15.0);
    for (double entry : view.ScreenBasis) EXPECT_TRUE(std::isfinite(entry)) << beta;
    ExpectSoundFrame(90.0, beta, 15.0, 1e-12);
  }
}

// A non-finite angle gives an answer, not a fault: an eye that is not a
// point (a NaN coordinate), so that the projection gives no point an image
// and nothing is drawn, and the rest of the view state as it was. Finite
// angles among them give a finite eye whose projection works.
TEST(SetViewFrame, NonFiniteAnglesDoNotFaultAndGiveNoPointAnImage) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  for (double alfa : {kNaN, kInf, -kInf, 60.0}) {
    for (double beta : {kNaN, kInf, 25.0}) {
      SCOPED_TRACE(::testing::Message() << "alfa " << alfa << ", beta " << beta);
      ViewState view;
      view.MapScaleX = 7.0;
      view.CenterDist = 15.0;
      SetViewFrame(view, alfa, beta, 15.0);
      const bool finiteAngles = std::isfinite(alfa) && std::isfinite(beta);
      const Vector3D& eye = view.Eye;
      EXPECT_EQ(std::isnan(eye.X) || std::isnan(eye.Y) || std::isnan(eye.Z), !finiteAngles);
      for (const Vector3D& p : {Vector3D{}, Vector3D{0.3, -0.2, 0.5}, Vector3D{1, 1, 1}}) {
        EXPECT_EQ(ProjectCentral(view, p).has_value(), finiteAngles);
      }
      EXPECT_EQ(view.MapScaleX, 7.0);
      EXPECT_EQ(view.CenterDist, 15.0);
    }
  }
}

TEST(SetViewFrame, WritesOnlyEyeNormalAndBasis) {
  ViewState view;
  view.CenterDist = 15.0;
  view.LightDir = Vector3D{1, 2, 3};
  view.MapScaleX = 7.0;
  SetViewFrame(view, 60.0, 25.0, 15.0);
  EXPECT_EQ(view.CenterDist, 15.0);
  EXPECT_EQ(view.LightDir.Z, 3.0);
  EXPECT_EQ(view.MapScaleX, 7.0);
}

TEST(SetLightDir, DefaultLightAngles) {
  Vector3D dir;
  SetLightDir(dir, 30.0, 30.0);
  ExpectNear(dir, Vector3D{0.75, 0.433013, 0.5}, kSixDecimals);
  EXPECT_NEAR(Norm(dir), 1.0, 1e-15);
}

}  // namespace
}  // namespace isoshade
