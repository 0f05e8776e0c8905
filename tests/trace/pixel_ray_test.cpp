// The eye ray through a pixel against the mesh view's own projection:
// every point on the ray in front of the eye (between the eye and the
// picture plane, on it, and far beyond) is projected by ProjectCentral,
// ToScreenPlane and the window mapping back onto the centre of that pixel,
// for views from every side, non-square windows and pictures, a smoothed
// picture's shifted mapping, and an eye on the far side of the origin.
#include "trace/pixel_ray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "view/project_central.h"
#include "view/set_view_frame.h"
#include "view/to_screen_plane.h"
#include "view/window_mapping.h"

namespace isoshade {
namespace {

struct View {
  const char* Name;
  double Alfa, Beta, D;
  double X1, X2, Y1, Y2;  // the 2-D window
  int Width, Height;      // the picture drawn
  double Shift;           // a smoothed picture's offset, (Smooth - 1) / 2
};

ViewState MakeView(const View& v) {
  ViewState view;
  EXPECT_EQ(SetWindowMapping(view, v.X1, v.X2, v.Y1, v.Y2, v.Width, v.Height), "");
  view.MapOffsetX += v.Shift;
  view.MapOffsetY += v.Shift;
  SetViewFrame(view, v.Alfa, v.Beta, v.D);
  return view;
}

// The pixel coordinates (unrounded) where the mesh view draws scene point p.
std::optional<std::pair<double, double>> Mapped(const ViewState& view, const Vector3D& p) {
  const std::optional<Vector3D> image = ProjectCentral(view, p);
  if (!image) return std::nullopt;
  const ScreenPoint s = ToScreenPlane(view, *image);
  return std::pair{view.MapScaleX * s.U + view.MapOffsetX, view.MapOffsetY - view.MapScaleY * s.V};
}

Vector3D Along(const Ray& ray, double s) {
  return Vector3D{ray.Origin.X + s * ray.Direction.X, ray.Origin.Y + s * ray.Direction.Y,
                  ray.Origin.Z + s * ray.Direction.Z};
}

const View kViews[] = {
    {"the default view", 60, 25, 15, -1.5, 1.5, -1.5, 1.5, 500, 500, 0.0},
    {"from below, close, wide picture", 200, -70, 1.5, -2.4, 2.4, -1.5, 1.5, 320, 200, 0.0},
    {"a quarter turn with rounding in the axes", 90, 19.1, 15, -1.5, 1.5, -1.5, 1.5, 500, 500, 0.0},
    {"straight down, off-centre window", 0, 90, 10, -0.5, 2.0, 0.25, 1.0, 400, 120, 0.0},
    {"beyond the top, angles outside 0..360", -400, 130, 6, -1.5, 1.5, -1.5, 1.5, 500, 500, 0.0},
    {"the eye past the origin", 300, 40, -8, -1.5, 1.5, -1.5, 1.5, 500, 500, 0.0},
    {"smoothed three times", 45, 30, 10, -1.5, 1.5, -1.5, 1.5, 1500, 1500, 1.0},
};

std::vector<PixelPoint> PixelsOf(const View& v) {
  std::vector<PixelPoint> pixels = {{0, 0},
                                    {v.Width - 1, 0},
                                    {0, v.Height - 1},
                                    {v.Width - 1, v.Height - 1},
                                    {v.Width / 2, v.Height / 2},
                                    {-30, v.Height + 40}};  // a ray exists outside the picture too
  std::uint32_t state = 12345;
  for (int i = 0; i < 40; ++i) {
    state = state * 1103515245u + 12345u;
    const int x = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(v.Width));
    state = state * 1103515245u + 12345u;
    const int y = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(v.Height));
    pixels.push_back({x, y});
  }
  return pixels;
}

TEST(PixelRay, EveryPointInFrontOfTheEyeProjectsOntoThePixelsCentre) {
  for (const View& v : kViews) {
    SCOPED_TRACE(v.Name);
    const ViewState view = MakeView(v);
    const double eyeToPlane = std::fabs(v.D);
    for (const PixelPoint pixel : PixelsOf(v)) {
      SCOPED_TRACE(testing::Message() << "pixel " << pixel.X << "," << pixel.Y);
      const std::optional<Ray> ray = PixelRay(view, pixel);
      ASSERT_TRUE(ray.has_value());
      EXPECT_EQ(ray->Origin.X, view.Eye.X);
      EXPECT_EQ(ray->Origin.Y, view.Eye.Y);
      EXPECT_EQ(ray->Origin.Z, view.Eye.Z);
      const Vector3D& d = ray->Direction;
      EXPECT_NEAR(d.X * d.X + d.Y * d.Y + d.Z * d.Z, 1.0, 1e-15);
      // From close to the eye to far beyond the picture plane, which lies at
      // least |D| from the eye.
      for (const double share : {0.01, 0.5, 1.0, 2.0, 50.0}) {
        SCOPED_TRACE(testing::Message() << share << " |D| from the eye");
        const Vector3D p = Along(*ray, share * eyeToPlane);
        const std::optional<std::pair<double, double>> at = Mapped(view, p);
        ASSERT_TRUE(at.has_value());
        EXPECT_NEAR(at->first, pixel.X, 1e-7);
        EXPECT_NEAR(at->second, pixel.Y, 1e-7);
        const ScreenPoint screen = ToScreenPlane(view, *ProjectCentral(view, p));
        EXPECT_EQ(MapX(view, screen.U), pixel.X);
        EXPECT_EQ(MapY(view, screen.V), pixel.Y);
      }
      // Behind the eye the ray has no image: it points into the picture.
      EXPECT_FALSE(Mapped(view, Along(*ray, -0.5 * eyeToPlane)).has_value());
    }
  }
}

TEST(PixelRay, NeighbouringPixelsHaveDistinctRaysOneStepApart) {
  // Along the picture plane, the rays of pixels one column (one row) apart
  // meet it 1 / MapScaleX (1 / MapScaleY) apart.
  const ViewState view = MakeView(kViews[1]);
  const PixelPoint pixel{100, 60};
  const Ray here = *PixelRay(view, pixel);
  const Ray right = *PixelRay(view, {pixel.X + 1, pixel.Y});
  const Ray down = *PixelRay(view, {pixel.X, pixel.Y + 1});
  auto onPlane = [&](const Ray& ray) {
    // The ray's point on the picture plane N.X = 0.
    const Vector3D& n = view.ViewNormal;
    const double s = -(n.X * ray.Origin.X + n.Y * ray.Origin.Y + n.Z * ray.Origin.Z) /
                     (n.X * ray.Direction.X + n.Y * ray.Direction.Y + n.Z * ray.Direction.Z);
    return Along(ray, s);
  };
  auto distance = [](const Vector3D& a, const Vector3D& b) {
    return std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y) +
                     (a.Z - b.Z) * (a.Z - b.Z));
  };
  EXPECT_NEAR(distance(onPlane(here), onPlane(right)), 1.0 / view.MapScaleX, 1e-12);
  EXPECT_NEAR(distance(onPlane(here), onPlane(down)), 1.0 / view.MapScaleY, 1e-12);
}

TEST(PixelRay, NoRayWithoutAMappingOrWithTheEyeInThePicturePlane) {
  ViewState unmapped;
  SetViewFrame(unmapped, 60, 25, 15);
  EXPECT_FALSE(PixelRay(unmapped, {250, 250}).has_value());

  ViewState eyeInPlane = MakeView(kViews[0]);
  SetViewFrame(eyeInPlane, 60, 25, 0.0);
  EXPECT_FALSE(PixelRay(eyeInPlane, {250, 250}).has_value());

  ViewState notANumber = MakeView(kViews[0]);
  SetViewFrame(notANumber, std::nan(""), 25, 15);
  EXPECT_FALSE(PixelRay(notANumber, {250, 250}).has_value());
}

}  // namespace
}  // namespace isoshade
