#include "view/option_stages.h"

#include <cmath>

#include "view/round_to_pixel.h"
#include "view/shade_vertex.h"

namespace isoshade {

namespace {

// A corner during clipping: where it is, its colour and how far along the
// view direction (1 at the picture plane, 0 at the eye plane).
struct SpacePoint {
  Vector3D At;
  double Red, Green, Blue;
  double W;
};

SpacePoint Between(const SpacePoint& a, const SpacePoint& b, double s) {
  return SpacePoint{Vector3D{a.At.X + (b.At.X - a.At.X) * s, a.At.Y + (b.At.Y - a.At.Y) * s,
                             a.At.Z + (b.At.Z - a.At.Z) * s},
                    a.Red + (b.Red - a.Red) * s, a.Green + (b.Green - a.Green) * s,
                    a.Blue + (b.Blue - a.Blue) * s, a.W + (b.W - a.W) * s};
}

ScreenVertex Between(const ScreenVertex& a, const ScreenVertex& b, double s) {
  return ScreenVertex{a.X + (b.X - a.X) * s,
                      a.Y + (b.Y - a.Y) * s,
                      a.Nearness + (b.Nearness - a.Nearness) * s,
                      a.Red + (b.Red - a.Red) * s,
                      a.Green + (b.Green - a.Green) * s,
                      a.Blue + (b.Blue - a.Blue) * s};
}

// One step of polygon clipping (Sutherland-Hodgman): keeps the part where
// inside(p) >= 0, inside being affine along each side. Returns the new count.
template <typename Point, typename Inside>
int ClipPolygon(const Point* in, int count, Point* out, Inside inside) {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const Point& a = in[i];
    const Point& b = in[(i + 1) % count];
    const double da = inside(a);
    const double db = inside(b);
    if (da >= 0.0) out[kept++] = a;
    if ((da >= 0.0) != (db >= 0.0)) out[kept++] = Between(a, b, da / (da - db));
  }
  return kept;
}

}  // namespace

OptionStages::OptionStages(const RenderSettings& settings, const ViewState& view,
                           const PictureOptions& options, int width, int height)
    : stages_(settings, view),
      twoSided_(options.TwoSided),
      back_(options.BackColor),
      ambient_(options.Ambient),
      lights_(view, options),
      width_(width),
      height_(height) {}

Vector3D OptionStages::ToScene(const Vector3D& g) const { return stages_.ToScene(g); }

Rgb OptionStages::VertexColor(Rgb surface, const Vector3D& normal, const Vector3D& at) const {
  Rgb base = surface;
  if (twoSided_) {
    // The normal points where F grows: that side is the front. A vertex
    // seen edge-on counts as front.
    const Vector3D& eye = stages_.Eye();
    const double toEye =
        normal.X * (eye.X - at.X) + normal.Y * (eye.Y - at.Y) + normal.Z * (eye.Z - at.Z);
    if (toEye < 0.0) base = back_;
  }
  const LightTerms::UnitNormal unit = lights_.Prepare(normal);
  double brightness = lights_.Diffuse(stages_.Brightness(normal), unit);
  if (ambient_ != 0.0) brightness = ambient_ + (1.0 - ambient_) * brightness;
  return lights_.Highlighted(Scaled(base, brightness), unit, at);
}

bool OptionStages::ToPixel(const Vector3D& p, PixelPoint& pixel) const {
  return stages_.ScenePixel(p, pixel);
}

int OptionStages::ClipToScreen(const Vector3D at[3], const Rgb colors[3],
                               ScreenTriangle out[kMaxClippedTriangles]) const {
  // With the eye in the picture plane nothing lies in front of it.
  const double numerator = stages_.Numerator();
  if (numerator == 0.0 || !std::isfinite(numerator)) return 0;

  // W, the distance along the view direction in units of the eye's, is
  // affine in the point, so the near plane W = kNearShare cuts every side
  // where linear interpolation says.
  SpacePoint space[4];
  double denominators[3];
  bool allNear = true;
  for (int m = 0; m < 3; ++m) {
    const Vector3D& p = at[m];
    const double denominator = stages_.Denominator(p);
    denominators[m] = denominator;
    const double w = denominator / numerator;
    if (!std::isfinite(w) || !std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Z))
      return 0;
    space[m] =
        SpacePoint{p, static_cast<double>(colors[m].Red), static_cast<double>(colors[m].Green),
                   static_cast<double>(colors[m].Blue), w};
    allNear = allNear && w >= kNearShare;
  }
  SpacePoint cut[4];
  const SpacePoint* front = space;
  int count = 3;
  if (!allNear) {
    count = ClipPolygon(space, 3, cut, [](const SpacePoint& s) { return s.W - kNearShare; });
    front = cut;
  }
  if (count < 3) return 0;

  // Onto the picture: the projection of every corner, nearness t.
  ScreenVertex screen[2][16];
  bool allInside = true;
  for (int i = 0; i < count; ++i) {
    const Vector3D& p = front[i].At;
    // A triangle that was not cut keeps the denominators found above.
    const double denominator = allNear ? denominators[i] : stages_.Denominator(p);
    const double t = numerator / denominator;
    if (!(t > 0.0) || !std::isfinite(t)) return 0;
    double x = 0.0;
    double y = 0.0;
    if (!stages_.ToPicture(p, t, x, y)) return 0;
    if (!std::isfinite(x) || !std::isfinite(y)) return 0;
    screen[0][i] = ScreenVertex{x, y, t, front[i].Red, front[i].Green, front[i].Blue};
    allInside = allInside && x >= -1.0 && x <= width_ && y >= -1.0 && y <= height_;
  }

  // Around the picture, one pixel beyond each side so that no pixel centre
  // of the picture is cut off: the fill's coordinates stay small.
  if (!allInside) {
    const double right = width_;
    const double bottom = height_;
    count =
        ClipPolygon(screen[0], count, screen[1], [](const ScreenVertex& s) { return s.X + 1.0; });
    count = ClipPolygon(screen[1], count, screen[0],
                        [right](const ScreenVertex& s) { return right - s.X; });
    count =
        ClipPolygon(screen[0], count, screen[1], [](const ScreenVertex& s) { return s.Y + 1.0; });
    count = ClipPolygon(screen[1], count, screen[0],
                        [bottom](const ScreenVertex& s) { return bottom - s.Y; });
  }
  const ScreenVertex* polygon = screen[0];
  int made = 0;
  for (int k = 1; k + 1 < count; ++k) {
    if (SetUpScreenTriangle(polygon[0], polygon[k], polygon[k + 1], out[made])) ++made;
  }
  return made;
}

}  // namespace isoshade
