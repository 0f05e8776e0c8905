#include "view/light_terms.h"

#include <cmath>
#include <cstdint>

#include "view/set_light_dir.h"

namespace isoshade {

namespace {

constexpr double kMinDirectionLength = 1e-25;  // VertexStages::Brightness's own limit

double Dot(const Vector3D& a, const Vector3D& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

// The unit vector along a, or false when a has no direction.
bool Unit(const Vector3D& a, Vector3D& unit) {
  const double length = std::sqrt(Dot(a, a));
  if (!(length >= kMinDirectionLength) || !std::isfinite(length)) return false;
  unit = Vector3D{a.X / length, a.Y / length, a.Z / length};
  return true;
}

// The light's direction turned, if need be, to the eye's side of the
// picture plane: the sense its highlight comes from.
Vector3D TowardViewer(const Vector3D& light, const Vector3D& viewNormal) {
  Vector3D unit{0.0, 0.0, 0.0};
  if (!Unit(light, unit)) return unit;
  if (Dot(unit, viewNormal) < 0.0) unit = Vector3D{-unit.X, -unit.Y, -unit.Z};
  return unit;
}

}  // namespace

LightTerms::LightTerms(const ViewState& view, const PictureOptions& options)
    : eye_(view.Eye), shininess_(options.Specular) {
  lights_[0] = TowardViewer(view.LightDir, view.ViewNormal);
  if (options.SecondLight) {
    Vector3D second;
    SetLightDir(second, options.AlfaLight2, options.BetaLight2);
    lights_[1] = TowardViewer(second, view.ViewNormal);
    lightCount_ = 2;
  }
  if (shininess_ > 0.0) faintest_ = std::pow(1.0 / (256.0 * lightCount_), 1.0 / shininess_);
  for (int i = 0; i < lightCount_; ++i) {
    const Vector3D& l = lights_[i];
    const Vector3D& v = view.ViewNormal;
    // Without a view frame (a zero view normal, a zero light) there may be
    // no half-vector: all zero, no highlight.
    if (!Unit(Vector3D{l.X + v.X, l.Y + v.Y, l.Z + v.Z}, halves_[i])) halves_[i] = Vector3D{};
  }
}

LightTerms::UnitNormal LightTerms::Prepare(const Vector3D& normal) const {
  UnitNormal unit;
  if (lightCount_ > 1 || shininess_ > 0.0) unit.Has = Unit(normal, unit.N);
  return unit;
}

double LightTerms::Diffuse(double first, const UnitNormal& normal) const {
  if (lightCount_ < 2 || !normal.Has) return first;
  const double second = std::fabs(Dot(normal.N, lights_[1]));
  const double sum = first + (second <= 1.0 ? second : 1.0);
  return sum <= 1.0 ? sum : 1.0;
}

Rgb LightTerms::Highlighted(Rgb color, const UnitNormal& normal, const Vector3D& at) const {
  if (!(shininess_ > 0.0) || !normal.Has) return color;
  Vector3D n = normal.N;
  const Vector3D toEye{eye_.X - at.X, eye_.Y - at.Y, eye_.Z - at.Z};
  if (Dot(n, toEye) < 0.0) n = Vector3D{-n.X, -n.Y, -n.Z};
  double highlight = 0.0;
  for (int i = 0; i < lightCount_; ++i) {
    const double cosine = Dot(n, halves_[i]);
    if (cosine > faintest_) highlight += std::pow(cosine <= 1.0 ? cosine : 1.0, shininess_);
  }
  if (!(highlight > 0.0)) return color;
  const double added = 255.0 * highlight;
  const auto channel = [added](std::uint8_t c) {
    const double value = static_cast<double>(c) + added;
    return static_cast<std::uint8_t>(value < 255.0 ? value : 255.0);
  };
  return Rgb{channel(color.Red), channel(color.Green), channel(color.Blue)};
}

}  // namespace isoshade
