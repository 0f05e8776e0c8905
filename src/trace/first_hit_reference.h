// In: the setup of a picture and an eye ray. Out: the first zero of F on
// the ray inside the box as the plain algorithm reads: F sampled densely
// along the segment with the evaluator, the first sign change bisected.
// The reference of FirstHit.
#pragma once

#include <string_view>

#include "trace/first_hit.h"

namespace isoshade {

struct ReferenceHit {
  bool Hit = false;
  double Depth = 0.0;
  // Unambiguous: no sample failed, and no sample before the hit (none at
  // all, for a miss) is a local minimum of |F| below a twentieth of the
  // largest |F| on the ray, where a touching ray or two close roots could
  // hide between samples.
  bool Clear = false;
  std::string_view Failure;
};

// Samples half a footprint apart at the segment's near end (64 to 4096 of
// them); 60 bisection steps. `point` holds the parameters.
ReferenceHit FirstHitReference(const ExactSetup& setup, const Ray& ray, ViewState& point);

// The same on a part of the ray's segment in the box (a clip region's).
ReferenceHit FirstHitReferenceOn(const ExactSetup& setup, const Ray& ray, const RaySegment& segment,
                                 ViewState& point);

}  // namespace isoshade
