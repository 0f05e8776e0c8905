// In: the view state (eye, view normal, first light) and the picture
// options (a second light, the shininess of a highlight). Out: the steps a
// vertex colour passes through beyond the first light's diffuse term: the
// second light's diffuse term added to the first's, and a white highlight.
#pragma once

#include "base/picture_options.h"
#include "base/rgb.h"
#include "base/vector3d.h"
#include "base/view_state.h"

namespace isoshade {

class LightTerms {
 public:
  LightTerms(const ViewState& view, const PictureOptions& options);

  // The brightness of both lights: `first` (the first light's |cos|) plus
  // |cos(normal, second light)|, at most 1; `first` itself without a
  // second light.
  double Diffuse(double first, const Vector3D& normal) const;

  // The colour with the highlight of each light added to every channel:
  // 255 (max(0, n.h))^shininess, clamped to 255, h the unit half-vector
  // between the directions to the light and to the eye, n the normal turned
  // to the eye. A light lights both sides of the surface alike; its
  // highlight comes from the sense of its direction on the eye's side of
  // the picture plane. The colour unchanged without a highlight, or where
  // the normal or the eye direction has no direction.
  Rgb Highlighted(Rgb color, const Vector3D& normal, const Vector3D& at) const;

  bool HasHighlight() const { return shininess_ > 0.0; }

 private:
  Vector3D eye_;
  Vector3D lights_[2];  // unit, on the eye's side
  int lightCount_ = 1;
  double shininess_ = 0.0;
};

}  // namespace isoshade
