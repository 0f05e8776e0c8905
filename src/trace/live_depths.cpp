#include "trace/live_depths.h"

#include <algorithm>
#include <cmath>

#include "base/vector_ops.h"

namespace isoshade {

namespace {

// A billionth of the scale at hand: far more than the rounding of the rays'
// directions and of the depth conversions moves a point.
constexpr double kMargin = 1e-9;

}  // namespace

DepthRange BoxDepths(const ExactSetup& setup) {
  DepthRange range;
  if (!(setup.PlaneDistance > 0.0)) return range;
  double low = INFINITY, high = -INFINITY;
  // Depth is linear in position, so its extremes over the box lie at corners. The bits of the
  // index pick the sides: 5 takes High in x and z, Low in y.
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3D p{corner & 1 ? setup.High[0] : setup.Low[0],
                     corner & 2 ? setup.High[1] : setup.Low[1],
                     corner & 4 ? setup.High[2] : setup.Low[2]};
    const Vector3D& eye = setup.View.Eye;
    const double along =
        Dot(setup.Axis, Vector3D{p.X - eye.X, p.Y - eye.Y, p.Z - eye.Z}) / setup.PlaneDistance;
    low = std::min(low, along);
    high = std::max(high, along);
  }
  if (!(high > 0.0) || !std::isfinite(low) || !std::isfinite(high)) return range;
  const double slack = kMargin * (1.0 + std::fabs(low) + std::fabs(high));
  range.Live = true;
  // A box reaching behind the eye starts at 0: depths -0.5 to 2 become 0 to just over 2.
  range.From = std::max(low - slack, 0.0);
  range.To = high + slack;
  return range;
}

namespace {

// The corner rays' steps from the eye to the plane: the point at w is
// Eye + w Step. False when a corner ray does not reach the plane.
bool CornerSteps(const ExactSetup& setup, const Ray (&corners)[4], Vector3D (&step)[4]) {
  for (int i = 0; i < 4; ++i) {
    const Vector3D& d = corners[i].Direction;
    const double toPlane = setup.PlaneDistance / Dot(d, setup.Axis);
    if (!(toPlane > 0.0) || !std::isfinite(toPlane)) return false;
    step[i] = Vector3D{toPlane * d.X, toPlane * d.Y, toPlane * d.Z};
  }
  return true;
}

// The bounding box of the block's points at depths [w0, w1], cut to the
// definition box; false when nothing of it lies in the box.
bool HullBox(const ExactSetup& setup, const Vector3D (&step)[4], double w0, double w1,
             double (&low)[3], double (&high)[3]) {
  const Vector3D& eye = setup.View.Eye;
  const double eyeAt[3] = {eye.X, eye.Y, eye.Z};
  for (int axis = 0; axis < 3; ++axis) {
    double lo = INFINITY, hi = -INFINITY;
    for (int i = 0; i < 4; ++i) {
      const double s = axis == 0 ? step[i].X : (axis == 1 ? step[i].Y : step[i].Z);
      const double a = eyeAt[axis] + w0 * s;
      const double b = eyeAt[axis] + w1 * s;
      lo = std::min(lo, std::min(a, b));
      hi = std::max(hi, std::max(a, b));
    }
    const double slack = kMargin * (1.0 + std::fabs(lo) + std::fabs(hi));
    low[axis] = std::max(lo - slack, setup.Low[axis]);
    high[axis] = std::min(hi + slack, setup.High[axis]);
    if (!(low[axis] <= high[axis])) return false;
  }
  return true;
}

}  // namespace

PieceBounds BoundOverDepths(const ExactSetup& setup, const PostfixProgram& program,
                            const Ray (&corners)[4], DepthRange range,
                            RayIntervalScratch& scratch) {
  PieceBounds bounds;
  Vector3D step[4];
  double low[3], high[3];
  if (!range.Live || !CornerSteps(setup, corners, step)) return bounds;
  if (!HullBox(setup, step, range.From, range.To, low, high)) {
    // Nothing of the block lies in the box there: any answer holds.
    bounds.Status = PieceStatus::Bounded;
    bounds.Low = bounds.High = 1.0;
    return bounds;
  }
  return BoundBox(program, low, high, scratch);
}

DepthRange LiveDepths(const ExactSetup& setup, const Ray (&corners)[4], DepthRange range, int slabs,
                      RayIntervalScratch& scratch) {
  if (!range.Live) return range;
  Vector3D step[4];
  if (!CornerSteps(setup, corners, step)) return range;
  const double width = (range.To - range.From) / slabs;
  DepthRange live;
  for (int slab = 0; slab < slabs; ++slab) {
    const double w0 = range.From + slab * width;
    const double w1 = slab + 1 == slabs ? range.To : w0 + width;
    double low[3], high[3];
    if (!HullBox(setup, step, w0, w1, low, high)) continue;
    const PieceBounds bounds = BoundBox(*setup.Program, low, high, scratch);
    if (bounds.Status == PieceStatus::Bounded && (bounds.Low > 0.0 || bounds.High < 0.0)) {
      continue;
    }
    if (!live.Live) {
      live.Live = true;
      live.From = w0;
    }
    live.To = w1;
  }
  return live;
}

RaySegment SegmentAtDepths(const ExactSetup& setup, const Ray& ray, RaySegment segment,
                           DepthRange range) {
  if (!segment.Inside) return segment;
  // The ray parameter at depth 1, so depth w lies at w * toPlane: with 5, depths 0.4 to 0.8 become
  // 2 to 4.
  const double toPlane = setup.PlaneDistance / Dot(ray.Direction, setup.Axis);
  if (!range.Live) {
    segment.Inside = false;
    return segment;
  }
  if (!(toPlane > 0.0) || !std::isfinite(toPlane)) return segment;
  const double near = range.From * toPlane * (1.0 - kMargin);
  const double far = range.To * toPlane * (1.0 + kMargin);
  segment.Near = std::max(segment.Near, near);
  segment.Far = std::min(segment.Far, far);
  segment.Inside = segment.Near < segment.Far;
  return segment;
}

}  // namespace isoshade
