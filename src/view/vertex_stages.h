// In: the run's settings and the view state, fixed during a shading pass.
// Out: a vertex's pixel and its brightness, computed exactly as GridToScene,
// ProjectCentral, ToScreenPlane, MapX, MapY and ShadeVertex compute them.
#pragma once

#include <cmath>

#include "base/render_settings.h"
#include "base/vector3d.h"
#include "base/view_state.h"
#include "raster/pixel_point.h"
#include "view/round_to_pixel.h"

namespace isoshade {

// The per-vertex stages of the pass with everything that stays fixed during
// it taken out of the loop: GridToScene, ProjectCentral, ToScreenPlane,
// MapX and MapY for the position, and the brightness of ShadeVertex. Every
// expression is the one of those functions, operation for operation, so
// the pixels and colours are the same to the last bit.
class VertexStages {
 public:
  VertexStages(const RenderSettings& settings, const ViewState& view)
      : defX1_(settings.DefX1),
        defY1_(settings.DefY1),
        defZ1_(settings.DefZ1),
        stepX_(view.StepX),
        stepY_(view.StepY),
        stepZ_(view.StepZ),
        n_(view.ViewNormal),
        e_(view.Eye),
        light_(view.LightDir),
        mapScaleX_(view.MapScaleX),
        mapScaleY_(view.MapScaleY),
        mapOffsetX_(view.MapOffsetX),
        mapOffsetY_(view.MapOffsetY) {
    for (int i = 0; i < 6; ++i) basis_[i] = view.ScreenBasis[i];
    numerator_ = -n_.X * e_.X - n_.Y * e_.Y - n_.Z * e_.Z;
    lightLength_ = std::sqrt(light_.X * light_.X + light_.Y * light_.Y + light_.Z * light_.Z);
  }

  // The scene point of a vertex in grid units, as GridToScene.
  Vector3D ToScene(const Vector3D& g) const {
    return Vector3D{stepX_ * g.X + defX1_, stepY_ * g.Y + defY1_, stepZ_ * g.Z + defZ1_};
  }

  // The pixel of a vertex in grid units; false when it has none.
  bool ToPixel(const Vector3D& g, PixelPoint& pixel) const { return ScenePixel(ToScene(g), pixel); }

  // The pixel of a scene point (ProjectCentral, ToScreenPlane, MapX, MapY);
  // false when it has none.
  bool ScenePixel(const Vector3D& p, PixelPoint& pixel) const {
    const double denominator = Denominator(p);
    if (denominator == 0.0) return false;
    const double t = numerator_ / denominator;
    if (!(t > 0.0) || !std::isfinite(t)) return false;
    double x = 0.0;
    double y = 0.0;
    if (!ToPicture(p, t, x, y)) return false;
    return RoundToPixel(x, pixel.X) && RoundToPixel(y, pixel.Y);
  }

  // The scalar product of (p - eye) with the view normal: the projection
  // scales p - eye by Numerator() / Denominator(p).
  double Denominator(const Vector3D& p) const {
    return (p.X - e_.X) * n_.X + (p.Y - e_.Y) * n_.Y + (p.Z - e_.Z) * n_.Z;
  }
  // -(normal . eye): the eye's distance from the picture plane, in the
  // normal's length.
  double Numerator() const { return numerator_; }
  const Vector3D& Eye() const { return e_; }

  // Where scene point p lands in the picture, unrounded, with the scale
  // factor t of its projection; false when the intersection with the
  // picture plane is not finite.
  bool ToPicture(const Vector3D& p, double t, double& x, double& y) const {
    const double iX = (p.X - e_.X) * t + e_.X;
    const double iY = (p.Y - e_.Y) * t + e_.Y;
    const double iZ = (p.Z - e_.Z) * t + e_.Z;
    if (!std::isfinite(iX) || !std::isfinite(iY) || !std::isfinite(iZ)) return false;
    const double u = basis_[0] * iX + basis_[2] * iY + basis_[4] * iZ;
    const double v = basis_[1] * iX + basis_[3] * iY + basis_[5] * iZ;
    x = mapScaleX_ * u + mapOffsetX_;
    y = mapOffsetY_ - mapScaleY_ * v;
    return true;
  }

  // |cos| of the angle between the normal and the light, in 0..1.
  double Brightness(const Vector3D& a) const {
    constexpr double kMinDirectionLength = 1e-25;
    const double lengthA = std::sqrt(a.X * a.X + a.Y * a.Y + a.Z * a.Z);
    double brightness = 0.0;
    if (!(lengthA < kMinDirectionLength || lightLength_ < kMinDirectionLength)) {
      const double dot = a.X * light_.X + a.Y * light_.Y + a.Z * light_.Z;
      brightness = std::fabs(dot / lengthA / lightLength_);
    }
    if (!(brightness <= 1.0)) brightness = brightness > 1.0 ? 1.0 : 0.0;
    return brightness;
  }

 private:
  double defX1_, defY1_, defZ1_;
  double stepX_, stepY_, stepZ_;
  Vector3D n_, e_, light_;
  double mapScaleX_, mapScaleY_, mapOffsetX_, mapOffsetY_;
  double basis_[6];
  double numerator_;
  double lightLength_;
};

}  // namespace isoshade
