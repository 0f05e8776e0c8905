/*
 * Narrows an eye ray to the clip region and holds the plain sampled search for its first hit
 * there. ConvexPart first reduces the box's segment to one span and notes whether a cap may lie on
 * its start. With G present, the reference walks that span, collects the pieces where G <= 0 and
 * tries them nearest first, so the first piece that decides the ray ends the walk.
 */
#include "trace/clip_ray.h"

#include <algorithm>
#include <cmath>

#include "formula/evaluate_postfix.h"
#include "formula/variables.h"

namespace isoshade {

namespace clip_detail {

bool ValueAt(const ExactSetup& setup, const Vector3D& at, double& value) {
  const Evaluation e = EvaluatePostfix(*setup.Program, variable::ParametersOf(setup.View), at);
  // Written even when the evaluation failed, so callers test the result before using the value.
  value = e.Value;
  return e.Message.empty();
}

namespace {

// The outward normal of the definition box's face through which the ray
// enters it at `near`; false when it starts inside (the eye in the box).
bool BoxEntryNormal(const ExactSetup& setup, const Ray& ray, double near, Vector3D& normal) {
  if (!(near > 0.0)) return false;
  const double origin[3] = {ray.Origin.X, ray.Origin.Y, ray.Origin.Z};
  const double direction[3] = {ray.Direction.X, ray.Direction.Y, ray.Direction.Z};
  for (int axis = 0; axis < 3; ++axis) {
    const double d = direction[axis];
    // A ray parallel to these faces cannot enter through them, and the division below needs d
    // nonzero.
    if (d == 0.0) continue;
    const double entry = ((d > 0.0 ? setup.Low[axis] : setup.High[axis]) - origin[axis]) / d;
    // The match is exact, so near must equal this very quotient: Low -1, origin -3 and direction 2
    // give entry 1 and normal -1 on that axis. At an edge or corner the lowest axis wins.
    if (entry != near) continue;
    double n[3] = {0.0, 0.0, 0.0};
    n[axis] = d > 0.0 ? -1.0 : 1.0;
    normal = Vector3D{n[0], n[1], n[2]};
    return true;
  }
  return false;
}

}  // namespace

ConvexSpan ConvexPart(const ExactSetup& setup, const RayClip& clip, const Ray& ray,
                      const RaySegment& box) {
  ConvexSpan span;
  if (!box.Inside) return span;
  if (!clip.Region->HasConvex()) {
    span.Inside = true;
    span.Near = box.Near;
    span.Far = box.Far;
  } else {
    span = ClipLineToConvex(*clip.Region, ray.Origin, ray.Direction, box.Near, box.Far);
  }
  // Equal Near values mean the convex part did not move the entry off the box's face.
  if (span.Inside && !span.EntryOnRegion && clip.Caps() && span.Near == box.Near) {
    span.EntryOnRegion = BoxEntryNormal(setup, ray, span.Near, span.EntryNormal);
  }
  return span;
}

Vector3D GNormal(const RayClip& clip, const Vector3D& at, GradientScratch& scratch) {
  return ExactGradient(*clip.G->Program, clip.G->View, at, scratch);
}

void Keep(ExactHit& into, const ExactHit& from) {
  // The earliest message stays and Undecided never clears, but a later hit replaces Depth, so
  // callers merge nearest first and stop at a hit.
  if (into.Failure.empty()) into.Failure = from.Failure;
  into.Undecided = into.Undecided || from.Undecided;
  if (from.Hit) {
    into.Hit = true;
    into.Depth = from.Depth;
  }
}

}  // namespace clip_detail

namespace {

// G's samples along the span: as many as the reference samples F on it.
constexpr int kGSamples = 4096;

}  // namespace

RegionHit FirstHitInRegionReference(const ExactSetup& setup, const RayClip& clip, const Ray& ray,
                                    ViewState& point) {
  using namespace clip_detail;
  RegionHit result;
  const ConvexSpan span = ConvexPart(setup, clip, ray, ClipToBox(setup, ray));
  if (!span.Inside) return result;
  // Tries the piece [from, to] of the region, entered on its boundary when
  // onRegion; true when it decided the ray.
  auto tryPiece = [&](double from, double to, bool onRegion, const Vector3D& normal) {
    double f = 0.0;
    if (clip.Caps() && onRegion && ValueAt(setup, PointAt(ray, from), f) && f < 0.0) {
      result.Found.Hit = true;
      result.Found.Depth = from;
      result.Cap = true;
      result.Normal = normal;
      return true;
    }
    const ReferenceHit hit = FirstHitReferenceOn(setup, ray, RaySegment{true, from, to}, point);
    if (result.Found.Failure.empty()) result.Found.Failure = hit.Failure;
    if (!hit.Hit) return false;
    result.Found.Hit = true;
    result.Found.Depth = hit.Depth;
    return true;
  };
  if (clip.G == nullptr) {
    tryPiece(span.Near, span.Far, span.EntryOnRegion, span.EntryNormal);
    return result;
  }
  const double length = span.Far - span.Near;
  auto inside = [&](double depth) {
    double g = 0.0;
    // A point where G fails counts as outside.
    return ValueAt(*clip.G, PointAt(ray, depth), g) && g <= 0.0;
  };
  bool wasInside = inside(span.Near);
  double from = span.Near;  // where the piece inside began
  bool onRegion = span.EntryOnRegion;
  bool onG = false;
  GradientScratch gradient;
  for (int i = 1; i <= kGSamples; ++i) {
    const double depth = span.Near + length * i / kGSamples;
    const bool now = inside(depth);
    // The last sample goes on even without a change, so that a piece still open there gets tried
    // up to span.Far.
    if (now == wasInside && i < kGSamples) continue;
    // The boundary between the last two samples, bisected.
    double a = span.Near + length * (i - 1) / kGSamples;
    double b = depth;
    if (now != wasInside) {
      // a keeps the old side and b the new one, so b starts a piece on entry and ends it on exit.
      // On a span from 0 to 8 the bracket is 8/4096, about 0.002, before the halvings.
      for (int step = 0; step < 60; ++step) {
        const double middle = 0.5 * (a + b);
        (inside(middle) == wasInside ? a : b) = middle;
      }
    }
    if (wasInside) {
      const double to = now != wasInside ? b : span.Far;
      // A piece that begins at the span's start was not entered through G and keeps ConvexPart's
      // normal.
      const Vector3D normal = onG ? GNormal(clip, PointAt(ray, from), gradient) : span.EntryNormal;
      if (tryPiece(from, to, onRegion, normal)) return result;
    } else {
      from = b;
      onRegion = true;
      onG = true;
    }
    wasInside = now;
  }
  return result;
}

}  // namespace isoshade
