#include "view/light_terms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/render_settings.h"
#include "view/option_stages.h"
#include "view/set_light_dir.h"
#include "view/set_view_frame.h"
#include "view/shade_vertex.h"
#include "view/window_mapping.h"

namespace isoshade {
namespace {

struct LitView {
  RenderSettings Settings;
  ViewState View;
};

LitView MakeView() {
  LitView lit;
  lit.View.Surface = Rgb{10, 150, 200};
  EXPECT_EQ(SetWindowMapping(lit.View, -1.5, 1.5, -1.5, 1.5, 100, 100), "");
  SetViewFrame(lit.View, 30.0, 20.0, 10.0);
  SetLightDir(lit.View.LightDir, 30.0, 30.0);
  return lit;
}

Vector3D Sum(const Vector3D& a, const Vector3D& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
Vector3D Unit(const Vector3D& a) {
  const double l = std::sqrt(a.X * a.X + a.Y * a.Y + a.Z * a.Z);
  return {a.X / l, a.Y / l, a.Z / l};
}

// The second light lights what the first leaves dark (a normal across the
// first light), adds to what both light, and never goes past the colour.
TEST(LightTerms, SecondLightBrightensWhatTheFirstLeavesDark) {
  const LitView lit = MakeView();
  const Vector3D across{0.5, -0.8660254037844386, 0.0};  // perpendicular to the first light
  const Vector3D at{0.0, 0.0, 0.0};
  PictureOptions options;
  const OptionStages one(lit.Settings, lit.View, options, 100, 100);
  EXPECT_EQ(one.VertexColor(lit.View.Surface, across, at), (Rgb{0, 0, 0}));

  options.SecondLight = true;
  options.AlfaLight2 = -60.0;  // along `across`: AngleDirection(-60, 0) = (cos, sin, 0)
  options.BetaLight2 = 0.0;
  const OptionStages two(lit.Settings, lit.View, options, 100, 100);
  EXPECT_EQ(two.VertexColor(lit.View.Surface, across, at), lit.View.Surface);
  // Lit by both: at least what the first gives, at most the colour itself.
  const Vector3D both = Unit(Sum(lit.View.LightDir, across));
  const Rgb first = one.VertexColor(lit.View.Surface, both, at);
  const Rgb sum = two.VertexColor(lit.View.Surface, both, at);
  EXPECT_GT(sum.Blue, first.Blue);
  EXPECT_LE(sum.Blue, lit.View.Surface.Blue);
  EXPECT_EQ(sum, lit.View.Surface);  // cos 45 twice is past 1: clamped
}

// The highlight is white at its peak, where the normal is the half-vector
// between the directions to the light and to the (far) eye, wherever the
// point is, fades away from it, and leaves the colour alone where the
// normal has no direction.
TEST(LightTerms, HighlightPeaksAtTheHalfVector) {
  const LitView lit = MakeView();
  const Vector3D at{0.2, -0.1, 0.3};
  Vector3D light = lit.View.LightDir;
  const double side = light.X * lit.View.ViewNormal.X + light.Y * lit.View.ViewNormal.Y +
                      light.Z * lit.View.ViewNormal.Z;
  if (side < 0.0) light = Vector3D{-light.X, -light.Y, -light.Z};
  // The eye taken far away: the direction to it is the view normal.
  const Vector3D half = Unit(Sum(light, lit.View.ViewNormal));

  PictureOptions options;
  options.Specular = 40.0;
  const OptionStages plain(lit.Settings, lit.View, PictureOptions(), 100, 100);
  const OptionStages shiny(lit.Settings, lit.View, options, 100, 100);
  EXPECT_EQ(shiny.VertexColor(lit.View.Surface, half, at), (Rgb{255, 255, 255}));
  // Either sense of the normal: the side seen takes the highlight.
  EXPECT_EQ(shiny.VertexColor(lit.View.Surface, Vector3D{-half.X, -half.Y, -half.Z}, at),
            (Rgb{255, 255, 255}));
  // 40 degrees off the half-vector: cos^40 is below 1e-4, nothing added.
  const Vector3D& off = half;
  const Vector3D sideways = Unit(Vector3D{off.Y, -off.X, 0.0});
  const double a = 40.0 * 3.14159265358979 / 180.0;
  const Vector3D away =
      Sum(Vector3D{off.X * std::cos(a), off.Y * std::cos(a), off.Z * std::cos(a)},
          Vector3D{sideways.X * std::sin(a), sideways.Y * std::sin(a), sideways.Z * std::sin(a)});
  EXPECT_EQ(shiny.VertexColor(lit.View.Surface, away, at),
            plain.VertexColor(lit.View.Surface, away, at));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Vector3D& none : {Vector3D{0, 0, 0}, Vector3D{nan, 0, 0}, Vector3D{1e300, 1e300, 0}}) {
    EXPECT_EQ(shiny.VertexColor(lit.View.Surface, none, at),
              plain.VertexColor(lit.View.Surface, none, at));
  }
  // The same normal elsewhere in the picture: the same highlight.
  EXPECT_EQ(shiny.VertexColor(lit.View.Surface, half, Vector3D{-0.5, 0.4, 0.0}),
            (Rgb{255, 255, 255}));
}

}  // namespace
}  // namespace isoshade
