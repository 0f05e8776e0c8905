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

  // A vertex normal made unit once for both terms; Has is false when it
  // has no direction, or when no term needs it (nothing computed then).
  struct UnitNormal {
    Vector3D N;
    bool Has = false;
  };
  UnitNormal Prepare(const Vector3D& normal) const;

  // The brightness of both lights: `first` (the first light's |cos|) plus
  // |cos(normal, second light)|, at most 1; `first` itself without a
  // second light.
  double Diffuse(double first, const UnitNormal& normal) const;

  // The colour with the highlight of each light added to every channel:
  // 255 (max(0, n.h))^shininess, clamped to 255, h the unit half-vector
  // between the directions to the light and to the eye, n the normal turned
  // to the eye (at `at`). As in Blinn's model the light and the eye are
  // taken far away: the direction to the eye is the view normal, so h is
  // one vector per light for the whole picture and a sphere's highlight
  // lies where its normal is h. A light lights both sides of the surface
  // alike; its highlight comes from the sense of its direction on the eye's
  // side of the picture plane. The colour unchanged without a highlight, or
  // where the normal has no direction. A light's highlight
  // below 1 / (256 x the number of lights) of white is left out (its power
  // not taken): together they would add less than a byte, which the
  // truncation drops anyway.
  Rgb Highlighted(Rgb color, const UnitNormal& normal, const Vector3D& at) const;

  bool HasHighlight() const { return shininess_ > 0.0; }

 private:
  Vector3D eye_;
  Vector3D lights_[2];  // unit, on the eye's side
  Vector3D halves_[2];  // the unit half-vectors of the lights and the view normal
  int lightCount_ = 1;
  double shininess_ = 0.0;
  double faintest_ = 1.0;  // the cosine below which the highlight is left out
};

}  // namespace isoshade
