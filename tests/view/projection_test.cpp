#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "base/messages.h"
#include "raster/view_images.h"
#include "view/draw_triangle_3d.h"
#include "view/project_central.h"
#include "view/set_view_frame.h"
#include "view/to_screen_plane.h"
#include "view/window_mapping.h"
#include "view_test_support.h"

namespace isoshade {
namespace {

using testing::ExpectNear;
using testing::kSixDecimals;

ViewState DefaultView() {
  ViewState view;
  EXPECT_TRUE(SetWindowMapping(view, -1.5, 1.5, -1.5, 1.5, 500, 500).empty());
  SetViewFrame(view, 60.0, 25.0, 15.0);
  return view;
}

TEST(WindowMapping, DefaultWindow) {
  const ViewState view = DefaultView();
  EXPECT_NEAR(view.MapScaleX, 166.666667, kSixDecimals);
  EXPECT_NEAR(view.MapScaleY, 166.666667, kSixDecimals);
  EXPECT_EQ(view.MapOffsetX, 250.0);
  EXPECT_EQ(view.MapOffsetY, 250.0);
  EXPECT_EQ(MapX(view, 0.0), 250);
  EXPECT_EQ(MapX(view, -1.5), 0);
  EXPECT_EQ(MapX(view, 1.5), 500);  // one past the last column
  EXPECT_EQ(MapY(view, 1.5), 0);    // v grows upwards, rows downwards
  EXPECT_EQ(MapY(view, -1.5), 500);
}

TEST(WindowMapping, ScalesAreIndependent) {
  ViewState view;
  ASSERT_TRUE(SetWindowMapping(view, 0.0, 10.0, -1.0, 3.0, 500, 200).empty());
  EXPECT_EQ(MapX(view, 10.0), 500);
  EXPECT_EQ(MapY(view, 3.0), 0);
  EXPECT_EQ(MapY(view, -1.0), 200);
}

TEST(WindowMapping, RoundsHalvesToEven) {
  ViewState view;
  view.MapScaleX = 1.0;
  view.MapScaleY = 1.0;
  struct {
    double raw;
    std::int32_t pixel;
  } const cases[] = {{2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {250.4999, 250}, {250.5001, 251}};
  for (const auto& c : cases) {
    EXPECT_EQ(MapX(view, c.raw), c.pixel) << c.raw;
    EXPECT_EQ(MapY(view, -c.raw), c.pixel) << c.raw;
  }
}

TEST(WindowMapping, ValuesBeyond32BitsOrNotANumberGiveNoPixel) {
  ViewState view;
  view.MapScaleX = 1.0;
  view.MapScaleY = 1.0;
  EXPECT_EQ(MapX(view, 2147483647.0), 2147483647);
  EXPECT_EQ(MapX(view, -2147483648.0), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(MapX(view, 2147483647.6), std::nullopt);
  EXPECT_EQ(MapX(view, -2147483649.0), std::nullopt);
  EXPECT_EQ(MapY(view, -1e300), std::nullopt);
  EXPECT_EQ(MapX(view, std::numeric_limits<double>::infinity()), std::nullopt);
  EXPECT_EQ(MapY(view, std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

TEST(WindowMapping, EqualBoundsAreReportedAndChangeNothing) {
  for (const auto& bounds : {std::array{1.0, 1.0, -1.5, 1.5}, std::array{-1.5, 1.5, 0.0, 0.0}}) {
    ViewState view;
    view.MapScaleX = 3.0;
    view.MapOffsetY = 4.0;
    EXPECT_EQ(SetWindowMapping(view, bounds[0], bounds[1], bounds[2], bounds[3], 500, 500),
              msg::kFloatDivisionByZero);
    EXPECT_EQ(view.MapScaleX, 3.0);
    EXPECT_EQ(view.MapOffsetY, 4.0);
  }
}

struct ProjectionCase {
  Vector3D scene;
  double t;
  double u;
  double v;
  PixelPoint pixel;
};

// The default view: scene point -> projection factor t, picture
// coordinates, pixel. +x runs to the left of the picture, +y to the right
// and +z upwards.
TEST(ProjectCentral, DefaultViewTable) {
  const ViewState view = DefaultView();
  const ProjectionCase cases[] = {
      {{0, 0, 0}, 1.0, 0.0, 0.0, {250, 250}},
      {{1, 0, 0}, 1.031151, -0.893003, -0.217892, {101, 286}},
      {{0, 1, 0}, 1.055215, 0.527607, -0.386207, {338, 314}},
      {{0, 0, 1}, 1.028991, 0.0, 0.932583, {250, 95}},
      {{1.1, 1.1, 1.1}, 1.138669, -0.458460, 0.412085, {174, 181}},
      {{-1.1, -1.1, -1.1}, 0.891439, 0.358918, -0.322612, {310, 304}},
  };
  for (const ProjectionCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.scene.X << ", " << c.scene.Y << ", " << c.scene.Z);
    const std::optional<Vector3D> x = ProjectCentral(view, c.scene);
    ASSERT_TRUE(x.has_value());
    // The image lies on the ray from the eye: X - E = t * (P - E).
    const Vector3D& e = view.Eye;
    ExpectNear(*x,
               Vector3D{(c.scene.X - e.X) * c.t + e.X, (c.scene.Y - e.Y) * c.t + e.Y,
                        (c.scene.Z - e.Z) * c.t + e.Z},
               2e-5);
    EXPECT_NEAR(x->X * view.ViewNormal.X + x->Y * view.ViewNormal.Y + x->Z * view.ViewNormal.Z, 0.0,
                1e-14);  // and in the picture plane
    const ScreenPoint s = ToScreenPlane(view, *x);
    EXPECT_NEAR(s.U, c.u, kSixDecimals);
    EXPECT_NEAR(s.V, c.v, kSixDecimals);
    EXPECT_EQ(MapX(view, s.U), c.pixel.X);
    EXPECT_EQ(MapY(view, s.V), c.pixel.Y);
  }
}

// The eye of the default view is 15 units along ViewNormal; the eye plane
// is N.P = 15.
TEST(ProjectCentral, PointsNotInFrontOfTheEyeHaveNoImage) {
  const ViewState view = DefaultView();
  const Vector3D& n = view.ViewNormal;
  auto along = [&](double s) { return Vector3D{s * n.X, s * n.Y, s * n.Z}; };
  EXPECT_TRUE(ProjectCentral(view, along(14.9)).has_value());   // just in front
  EXPECT_FALSE(ProjectCentral(view, view.Eye).has_value());     // the eye itself
  EXPECT_FALSE(ProjectCentral(view, along(15.1)).has_value());  // just behind
  EXPECT_FALSE(ProjectCentral(view, along(40.0)).has_value());  // far behind
}

TEST(ProjectCentral, PointsInTheEyePlaneHaveNoImage) {
  ViewState view;
  SetViewFrame(view, 0.0, 0.0, 15.0);  // eye at (15, 0, 0), looking down the x axis
  ASSERT_EQ(view.Eye.X, 15.0);
  EXPECT_TRUE(ProjectCentral(view, Vector3D{14.5, 3, 2}).has_value());
  EXPECT_FALSE(ProjectCentral(view, Vector3D{15, 3, 2}).has_value());  // zero denominator
  EXPECT_FALSE(ProjectCentral(view, Vector3D{15.5, 3, 2}).has_value());
}

TEST(ProjectCentral, EyeAtNegativeDistanceLooksAtTheOrigin) {
  ViewState view;
  SetViewFrame(view, 60.0, 25.0, -15.0);
  const std::optional<Vector3D> x = ProjectCentral(view, Vector3D{0.1, 0.2, 0.3});
  ASSERT_TRUE(x.has_value());
  EXPECT_FALSE(ProjectCentral(view, Vector3D{-20 * view.ViewNormal.X, -20 * view.ViewNormal.Y,
                                             -20 * view.ViewNormal.Z})
                   .has_value());
}

class DrawTriangle3DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetupImage(images_, 500, 500);
    SetupMemoryImage(images_, 500, 500);
    FillBackground(images_, 255, 255, 230);
  }

  // Counts the pixels that are no longer the background.
  int PaintedPixels() const {
    int painted = 0;
    for (int y = 0; y < 500; ++y) {
      for (int x = 0; x < 500; ++x) {
        const Rgb c = ReadPixel(images_, PixelPoint{x, y});
        if (c.Red != 255 || c.Green != 255 || c.Blue != 230) ++painted;
      }
    }
    return painted;
  }

  void Draw(const ViewState& view, const Vector3D& p1, const Vector3D& p2, const Vector3D& p3) {
    DrawTriangle3D(view, images_, p1, p2, p3, Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{0, 0, 255});
  }

  ViewImages images_;
};

TEST_F(DrawTriangle3DTest, CornersLandOnTheirPixelsWithTheirColors) {
  const ViewState view = DefaultView();
  Draw(view, Vector3D{0, 0, 0}, Vector3D{1, 0, 0}, Vector3D{0, 0, 1});
  const Rgb c1 = ReadPixel(images_, PixelPoint{250, 250});
  const Rgb c2 = ReadPixel(images_, PixelPoint{101, 286});
  const Rgb c3 = ReadPixel(images_, PixelPoint{250, 95});
  EXPECT_EQ(c1.Red, 255);
  EXPECT_EQ(c1.Green, 0);
  EXPECT_EQ(c2.Green, 255);
  EXPECT_EQ(c2.Red, 0);
  EXPECT_EQ(c3.Blue, 255);
  EXPECT_EQ(c3.Red, 0);
}

// Mirrored through the eye, this triangle would come out in the middle of
// the picture: with a corner at or behind the eye plane it is left out.
TEST_F(DrawTriangle3DTest, TrianglesReachingTheEyePlaneAreLeftOut) {
  const ViewState view = DefaultView();
  const Vector3D n = view.ViewNormal;
  const Vector3D u = testing::AxisU(view);
  const Vector3D v = testing::AxisV(view);
  // s units behind the eye along ViewNormal, shifted a along U and b along V.
  auto fromEye = [&](double s, double a, double b) {
    const Vector3D& e = view.Eye;
    return Vector3D{e.X + s * n.X + a * u.X + b * v.X, e.Y + s * n.Y + a * u.Y + b * v.Y,
                    e.Z + s * n.Z + a * u.Z + b * v.Z};
  };
  const Vector3D p1{0.1, 0.1, 0.1};
  const Vector3D p2{0.2, 0.1, 0.1};

  Draw(view, fromEye(15, 0, 0), fromEye(15, 0.5, 0), fromEye(15, 0, 0.5));  // wholly behind
  Draw(view, p1, p2, fromEye(5, 0, 0));                                     // one corner behind
  Draw(view, p1, p2, view.Eye);                                             // through the eye
  Draw(view, p1, p2, fromEye(0, 0.3, -0.1));                                // in the eye plane
  EXPECT_EQ(PaintedPixels(), 0);

  // A corner a hair in front of the eye plane maps far beyond 32 bits.
  Draw(view, p1, p2, fromEye(-1e-12, 0.3, -0.1));
  EXPECT_EQ(PaintedPixels(), 0);

  Draw(view, Vector3D{0, 0, 0}, Vector3D{0.1, 0, 0}, Vector3D{0, 0, 0.1});  // still drawing
  EXPECT_GT(PaintedPixels(), 0);
}

TEST_F(DrawTriangle3DTest, UnusableViewsDrawNothing) {
  ViewState noFrame = DefaultView();
  SetViewFrame(noFrame, std::numeric_limits<double>::quiet_NaN(), 25.0, 15.0);
  ViewState eyeAtOrigin = DefaultView();
  SetViewFrame(eyeAtOrigin, 60.0, 25.0, 0.0);
  for (const ViewState& view : {noFrame, eyeAtOrigin}) {
    Draw(view, Vector3D{0, 0, 0}, Vector3D{0.1, 0, 0}, Vector3D{0, 0, 0.1});
  }
  EXPECT_EQ(PaintedPixels(), 0);
}

}  // namespace
}  // namespace isoshade
