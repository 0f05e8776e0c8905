// The clip region along one eye ray. In: the picture's setup, the region
// (base/clip_region.h) with, when it has an inequality G <= 0, G's own
// setup, the ray and its segment inside the definition box. Out: the first
// hit of F inside the region, or with caps the first place where the ray
// enters the region while F < 0 there (a point of the cut face).
//
// The sphere, the box and the planes cut the segment analytically
// (ClipLineToConvex). G's sign changes are found along what is left by the
// search F's roots get (FirstHitOn on G's setup: Bernstein subdivision for
// a polynomial G, interval bisection otherwise), piece after piece; F is
// searched in each piece where G <= 0, nearest first.
//
// Its reference, FirstHitInRegionReference: the convex cut alike, G
// sampled densely along the segment with the evaluator and each sign
// change bisected, F's hit in each piece by FirstHitReferenceOn.
#pragma once

#include <string_view>

#include "base/clip_region.h"
#include "trace/first_hit.h"
#include "trace/first_hit_reference.h"

namespace isoshade {

// Sign changes of G a ray follows at most; a ray with more draws what the
// first ones keep.
inline constexpr int kMaxClipPieces = 64;

struct RayClip {
  const ClipRegion* Region = nullptr;  // null or inactive: nothing is clipped
  const ExactSetup* G = nullptr;       // G's setup when the region has G
  bool Active() const { return Region != nullptr && Region->Active(); }
  bool Caps() const { return Active() && Region->Caps; }
};

// A hit in the region: Cap tells a point of the cut face, shaded with
// Normal (the region's outward normal there, not unit) in the back colour.
struct RegionHit {
  ExactHit Found;
  bool Cap = false;
  Vector3D Normal;
};

// search(segment) is the ray's search for F's first root on a piece of the
// box's segment (FirstHitOn, or the picture's faster forms of it); failures
// and undecided pieces of every piece searched are kept in Found.
template <typename Search>
RegionHit FirstHitInRegion(const ExactSetup& setup, const RayClip& clip, const Ray& ray,
                           const RaySegment& box, Search&& search, RayScratch& scratch);

// The same as the plain algorithm reads it (see above).
RegionHit FirstHitInRegionReference(const ExactSetup& setup, const RayClip& clip, const Ray& ray,
                                    ViewState& point);

namespace clip_detail {

// F (or G) at a point, false where it fails.
bool ValueAt(const ExactSetup& setup, const Vector3D& at, double& value);

// The piece of the box's segment inside the convex part, with the entry's
// normal when it lies on the region; the whole segment without one. With
// caps, an entry through a face of the definition box counts as the
// region's boundary too (the solid is {F <= 0} in the box and the region),
// with that face's outward normal.
ConvexSpan ConvexPart(const ExactSetup& setup, const RayClip& clip, const Ray& ray,
                      const RaySegment& box);

// G's outward normal (its gradient) at a point.
Vector3D GNormal(const RayClip& clip, const Vector3D& at, GradientScratch& scratch);

void Keep(ExactHit& into, const ExactHit& from);

}  // namespace clip_detail

template <typename Search>
RegionHit FirstHitInRegion(const ExactSetup& setup, const RayClip& clip, const Ray& ray,
                           const RaySegment& box, Search&& search, RayScratch& scratch) {
  using namespace clip_detail;
  RegionHit result;
  const ConvexSpan span = ConvexPart(setup, clip, ray, box);
  if (!span.Inside) return result;
  const bool caps = clip.Caps();
  // Where a piece starts on the region's boundary while F < 0, the ray
  // enters the solid {F <= 0} through the cut: a cap.
  auto capAt = [&](double depth, bool onRegion, const Vector3D& normal) {
    double f = 0.0;
    if (!caps || !onRegion || !ValueAt(setup, PointAt(ray, depth), f) || !(f < 0.0)) return false;
    result.Found.Hit = true;
    result.Found.Depth = depth;
    result.Cap = true;
    result.Normal = normal;
    return true;
  };
  if (clip.G == nullptr) {
    if (capAt(span.Near, span.EntryOnRegion, span.EntryNormal)) return result;
    Keep(result.Found, search(RaySegment{true, span.Near, span.Far}));
    return result;
  }
  // G's pieces along the span, nearest first. A root found is stepped over
  // by a millionth of the span, far below a pixel's footprint.
  const double step = 1e-6 * (span.Far - span.Near);
  double from = span.Near;
  bool onRegion = span.EntryOnRegion;
  bool onG = false;
  for (int piece = 0; piece < kMaxClipPieces && from < span.Far; ++piece) {
    const ExactHit root = FirstHitOn(*clip.G, ray, RaySegment{true, from, span.Far}, scratch);
    const double to = root.Hit ? std::max(root.Depth, from) : span.Far;
    double g = 0.0;
    if (to > from && ValueAt(*clip.G, PointAt(ray, 0.5 * (from + to)), g) && g <= 0.0) {
      const Vector3D normal =
          onG ? GNormal(clip, PointAt(ray, from), scratch.Gradient) : span.EntryNormal;
      if (capAt(from, onRegion, normal)) return result;
      Keep(result.Found, search(RaySegment{true, from, to}));
      if (result.Found.Hit) return result;
    }
    if (!root.Hit) break;
    from = to + step;
    onRegion = true;
    onG = true;
  }
  return result;
}

}  // namespace isoshade
