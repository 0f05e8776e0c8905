/*
 * Finds the depth at which an eye ray first meets F = 0 inside the definition box. SetUpExact
 * gathers what the rays of a picture share, ClipToBox cuts a ray to the box, and FirstHitOn
 * searches the remaining segment in a fraction s, 0 at its near end and 1 at its far end. A
 * polynomial is restricted to the ray and given to FirstRoot; other formulas, and polynomials with
 * unusable coefficients, go to FirstRootByIntervals. Both searches work in the caller's
 * RayScratch, so rays searched at the same time need one each.
 */
#include "trace/first_hit.h"

#include <algorithm>
#include <cmath>

namespace isoshade {

// The setup keeps the program's address, so the program must outlive it.
ExactSetup SetUpExact(const PostfixProgram& program, const RenderSettings& settings,
                      const ViewState& view, bool intervalsOnly) {
  ExactSetup setup;
  setup.Program = &program;
  setup.View = view;
  setup.Low[0] = settings.DefX1;
  setup.Low[1] = settings.DefY1;
  setup.Low[2] = settings.DefZ1;
  setup.High[0] = settings.DefX2;
  setup.High[1] = settings.DefY2;
  setup.High[2] = settings.DefZ2;
  // A degree of -1 sends every ray of FirstHitOn to the interval search.
  setup.Degree = intervalsOnly ? -1 : RayPolynomialDegree(program, view);
  // The eye's distance from the picture plane (through the origin) and a
  // pixel's side there; the larger scale gives the smaller angle.
  const Vector3D& n = view.ViewNormal;
  const double distance = std::fabs(n.X * view.Eye.X + n.Y * view.Eye.Y + n.Z * view.Eye.Z);
  const double scale = std::max(std::fabs(view.MapScaleX), std::fabs(view.MapScaleY));
  // Scale 100 and distance 10 give 0.001; times a depth, this is a pixel's width there. At 0,
  // FirstHitOn falls back on its floor.
  setup.PixelAngle = distance > 0.0 && scale > 0.0 ? 1.0 / (scale * distance) : 0.0;
  if (!std::isfinite(setup.PixelAngle)) setup.PixelAngle = 0.0;
  const double normalLength = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
  const double side = n.X * view.Eye.X + n.Y * view.Eye.Y + n.Z * view.Eye.Z;
  if (normalLength > 0.0 && side != 0.0 && std::isfinite(distance / normalLength)) {
    // The plane N.X = 0 lies on the far side of the eye from N when N.Eye > 0.
    const double towards = side > 0.0 ? -1.0 / normalLength : 1.0 / normalLength;
    // Axis is the unit vector from the eye's side towards the plane: N = (0, 0, 2) and Eye = (0,
    // 0, 5) give side 10, Axis (0, 0, -1) and PlaneDistance 5.
    setup.Axis = Vector3D{towards * n.X, towards * n.Y, towards * n.Z};
    setup.PlaneDistance = distance / normalLength;
  }
  return setup;
}

void SetParameters(const ViewState& view, ViewState& point) {
  point.ParamK = view.ParamK;
  point.ParamN = view.ParamN;
  point.ParamR = view.ParamR;
  point.ParamS = view.ParamS;
  point.ParamT = view.ParamT;
}

// Intersects the depth ranges between the three pairs of faces. With a box from -1 to 1 on each
// axis, an eye at z = 5 looking along (0, 0, -1) gets a = 6 and b = 4, swapped to Near 4 and Far
// 6.
RaySegment ClipToBox(const ExactSetup& setup, const Ray& ray) {
  RaySegment segment;
  double near = 0.0;  // nothing behind the eye
  double far = INFINITY;
  const double origin[3] = {ray.Origin.X, ray.Origin.Y, ray.Origin.Z};
  const double direction[3] = {ray.Direction.X, ray.Direction.Y, ray.Direction.Z};
  for (int axis = 0; axis < 3; ++axis) {
    const double o = origin[axis];
    const double d = direction[axis];
    // Written as a negation so that a NaN bound is turned away as well as a reversed box.
    if (!(setup.Low[axis] <= setup.High[axis])) return segment;
    // A ray parallel to these faces lies between them throughout or misses the box; dividing would
    // give 0 / 0 for an origin on a face.
    if (d == 0.0) {
      if (o < setup.Low[axis] || o > setup.High[axis]) return segment;
      continue;
    }
    double a = (setup.Low[axis] - o) / d;
    double b = (setup.High[axis] - o) / d;
    if (a > b) std::swap(a, b);
    near = std::max(near, a);
    far = std::min(far, b);
  }
  // A ray that only touches an edge or corner has near == far and counts as a miss; far stays
  // infinite when the direction is zero.
  if (!(near < far) || !std::isfinite(far)) return segment;
  segment.Inside = true;
  segment.Near = near;
  segment.Far = far;
  return segment;
}

namespace {

// True only when the bounds prove that F has no zero on the piece: 0.2 to 3 does, -0.1 to 3 does
// not, and neither does a piece that could not be bounded.
bool SegmentExcludes(const void* context, double from, double to) {
  const SegmentCheck& check = *static_cast<const SegmentCheck*>(context);
  const PieceBounds bounds =
      BoundPiece(*check.Program, check.Start, check.Span, from, to, *check.Scratch);
  return bounds.Status == PieceStatus::Bounded && (bounds.Low > 0.0 || bounds.High < 0.0);
}

}  // namespace

// The result points at check, which must live as long as the search that uses it.
RootCheck IntervalCheck(const SegmentCheck& check) { return RootCheck{&SegmentExcludes, &check}; }

ExactHit FirstHit(const ExactSetup& setup, const Ray& ray, RayScratch& scratch) {
  return FirstHitOn(setup, ray, ClipToBox(setup, ray), scratch);
}

// A caller may pass a segment narrower than the box's, but Near must be less than Far, because the
// footprints are divided by its length.
ExactHit FirstHitOn(const ExactSetup& setup, const Ray& ray, const RaySegment& segment,
                    RayScratch& scratch) {
  ExactHit hit;
  if (!segment.Inside) return hit;
  const double length = segment.Far - segment.Near;
  const Vector3D start = PointAt(ray, segment.Near);
  const Vector3D span{length * ray.Direction.X, length * ray.Direction.Y, length * ray.Direction.Z};
  if (setup.Degree >= 0) {
    RestrictToRay(*setup.Program, setup.View, setup.Degree, start, span, scratch.Polynomial,
                  scratch.Coefficients);
  }
  // A polynomial that overflowed is left for the intervals.
  if (setup.Degree >= 0 && UsableCoefficients(scratch.Coefficients, setup.Degree)) {
    SetParameters(setup.View, scratch.Intervals.Point);
    const SegmentCheck check{setup.Program, start, span, &scratch.Intervals};
    const std::optional<double> s =
        FirstRoot(scratch.Coefficients, setup.Degree, scratch.Roots, IntervalCheck(check));
    // Read whether or not a root was found, since a miss can also rest on undecided pieces.
    hit.Undecided = scratch.Roots.Undecided;
    if (s) {
      hit.Hit = true;
      // With Near 4, Far 6 and s = 0.25 the depth is 4.5.
      hit.Depth = segment.Near + *s * length;
    }
    return hit;
  }
  // The footprint at the segment's ends in units of s, at least a
  // billionth of the segment (an eye at the box's face sees depth 0).
  const double floor = 1e-9;
  // At Near 4, length 2 and PixelAngle 0.001 the width is 0.002 of the segment.
  const double nearWidth = std::max(segment.Near * setup.PixelAngle / length, floor);
  const double farWidth = std::max(segment.Far * setup.PixelAngle / length, floor);
  SetParameters(setup.View, scratch.Intervals.Point);
  const IntervalHit found =
      FirstRootByIntervals(*setup.Program, start, span, nearWidth, farWidth, scratch.Intervals);
  // Passed on even with a hit, because a ray may fail at one place and meet the surface behind it.
  hit.Failure = found.Failure;
  hit.Undecided = found.Undecided;
  if (found.Hit) {
    hit.Hit = true;
    hit.Depth = segment.Near + found.S * length;
  }
  return hit;
}

}  // namespace isoshade
