/*
 * Clips a line, origin + t * direction, to the convex region where an optional sphere, an optional
 * box and any number of half-spaces overlap. One ConvexSpan starts as the caller's range of t and
 * passes through the parts in turn; each can only shorten it or clear Inside, which ends the work.
 * The last part to raise Near supplies the entry normal. Two further tests ask the same region
 * about a point and about an axis-aligned box.
 */
#include "base/clip_region.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace isoshade {

namespace {

double Dot(const Vector3D& a, const Vector3D& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

// Narrows span to t in [from, to] of one part; `normal` is that part's
// outward normal where the line enters it at `from`.
void Narrow(ConvexSpan& span, double from, double to, const Vector3D& normal) {
  // The comparison is strict, so when two parts are entered at the same t the earlier one keeps
  // its normal, and a span that begins inside all parts gets no entry normal here.
  if (from > span.Near) {
    span.Near = from;
    span.EntryOnRegion = true;
    span.EntryNormal = normal;
  }
  if (to < span.Far) span.Far = to;
}

void NarrowToSphere(const ClipRegion& region, const Vector3D& o, const Vector3D& d,
                    ConvexSpan& span) {
  // With m the origin relative to the centre, |m + t d| = Radius becomes a t^2 + b t + k = 0, and
  // k <= 0 means the origin is in the sphere.
  const Vector3D c{region.Center[0], region.Center[1], region.Center[2]};
  const Vector3D m{o.X - c.X, o.Y - c.Y, o.Z - c.Z};
  const double a = Dot(d, d);
  const double b = 2.0 * Dot(d, m);
  const double k = Dot(m, m) - region.Radius * region.Radius;
  const double discriminant = b * b - 4.0 * a * k;
  if (!(a > 0.0) || !(discriminant >= 0.0)) {
    // A line that misses the sphere, or a point (no direction) outside it.
    if (!(a > 0.0) && k <= 0.0) return;
    span.Inside = false;
    return;
  }
  // The root of larger magnitude first, the other from the product of the
  // roots: no digits lost to cancellation.
  const double root = std::sqrt(discriminant);
  // b and root are added with the same sign. From m = (0, 0, -3) along +z with radius 1, b is -6,
  // k is 8 and root is 2, so q is 4 and the roots are 4 and 8 / 4 = 2, swapped into order below.
  const double q = -0.5 * (b >= 0.0 ? b + root : b - root);
  double t0 = q / a;
  // q is 0 only when b and root both are; the two roots then coincide and k / q would be 0 / 0.
  double t1 = q != 0.0 ? k / q : t0;
  if (t0 > t1) std::swap(t0, t1);
  // The entry point relative to the centre serves as the outward normal; its length is the radius,
  // not 1.
  const Vector3D p{m.X + t0 * d.X, m.Y + t0 * d.Y, m.Z + t0 * d.Z};
  Narrow(span, t0, t1, p);
}

void NarrowToBox(const ClipRegion& region, const Vector3D& o, const Vector3D& d, ConvexSpan& span) {
  const double origin[3] = {o.X, o.Y, o.Z};
  const double direction[3] = {d.X, d.Y, d.Z};
  for (int axis = 0; axis < 3 && span.Inside; ++axis) {
    const double low = region.Low[axis];
    const double high = region.High[axis];
    // A line parallel to these two faces never crosses them, so its origin decides, and a division
    // by zero is avoided.
    if (direction[axis] == 0.0) {
      if (origin[axis] < low || origin[axis] > high) span.Inside = false;
      continue;
    }
    double a = (low - origin[axis]) / direction[axis];
    double b = (high - origin[axis]) / direction[axis];
    // Entering through the low face the outward normal is -axis.
    double side = -1.0;
    // Moving towards lower values, the line enters by the high face. From 3 with direction -1 and
    // faces at -1 and 1, a is 4 and b is 2, so the span is 2 to 4 and the normal points to +axis.
    if (a > b) {
      std::swap(a, b);
      side = 1.0;
    }
    Vector3D normal;
    (axis == 0 ? normal.X : axis == 1 ? normal.Y : normal.Z) = side;
    Narrow(span, a, b, normal);
  }
}

void NarrowToPlanes(const ClipRegion& region, const Vector3D& o, const Vector3D& d,
                    ConvexSpan& span) {
  for (int i = 0; i < region.PlaneCount && span.Inside; ++i) {
    const ClipPlane& plane = region.Planes[static_cast<std::size_t>(i)];
    const Vector3D n{plane.A, plane.B, plane.C};
    const double at = Dot(n, o);
    const double rate = Dot(n, d);
    if (rate == 0.0) {
      // Along a parallel line A x + B y + C z is constant, so the whole line is kept or dropped.
      if (!(at <= plane.D)) span.Inside = false;
      continue;
    }
    const double cross = (plane.D - at) / rate;
    // A positive rate means the line leaves the half-space at cross. Passing span.Near as the
    // start leaves the entry and its normal untouched, just as passing span.Far below leaves the
    // end untouched.
    if (rate > 0.0) {
      Narrow(span, span.Near, cross, n);
    } else {
      Narrow(span, cross, span.Far, n);
    }
  }
}

}  // namespace

ConvexSpan ClipLineToConvex(const ClipRegion& region, const Vector3D& origin,
                            const Vector3D& direction, double near, double far) {
  ConvexSpan span;
  span.Inside = true;
  span.Near = near;
  span.Far = far;
  if (region.HasSphere) NarrowToSphere(region, origin, direction, span);
  if (span.Inside && region.HasBox) NarrowToBox(region, origin, direction, span);
  if (span.Inside) NarrowToPlanes(region, origin, direction, span);
  // A span of a single point, as where a line touches the sphere, counts as a miss. Near, Far and
  // the normal may be partly narrowed by then, so they mean something only when Inside is true.
  if (!(span.Near < span.Far)) span.Inside = false;
  return span;
}

// Points on the boundary count as inside, and a region without parts contains every point. The
// negated comparisons make a NaN fail.
bool InsideConvex(const ClipRegion& region, const Vector3D& p) {
  if (region.HasSphere) {
    const double dx = p.X - region.Center[0];
    const double dy = p.Y - region.Center[1];
    const double dz = p.Z - region.Center[2];
    if (!(dx * dx + dy * dy + dz * dz <= region.Radius * region.Radius)) return false;
  }
  if (region.HasBox) {
    const double q[3] = {p.X, p.Y, p.Z};
    for (int axis = 0; axis < 3; ++axis) {
      if (!(q[axis] >= region.Low[axis] && q[axis] <= region.High[axis])) return false;
    }
  }
  for (int i = 0; i < region.PlaneCount; ++i) {
    const ClipPlane& plane = region.Planes[static_cast<std::size_t>(i)];
    if (!(plane.A * p.X + plane.B * p.Y + plane.C * p.Z <= plane.D)) return false;
  }
  return true;
}

// Each part is tested by itself, so false is certain but true only means that no single part
// excludes the box. For x <= 0 together with x >= 1, a box from -1 to 2 meets both and gives true.
bool ConvexMeetsBox(const ClipRegion& region, const std::array<double, 3>& low,
                    const std::array<double, 3>& high) {
  if (region.HasSphere) {
    // The box's point nearest the centre.
    double distance = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
      const double c = region.Center[static_cast<std::size_t>(axis)];
      // Clamping gives the nearest coordinate: a centre at 5 against 0 to 2 gives 2 and adds 9,
      // while one within the range adds 0.
      const double nearest = std::fmin(std::fmax(c, low[axis]), high[axis]);
      distance += (c - nearest) * (c - nearest);
    }
    if (!(distance <= region.Radius * region.Radius)) return false;
  }
  if (region.HasBox) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
      if (!(region.Low[axis] <= high[axis] && region.High[axis] >= low[axis])) return false;
    }
  }
  for (int i = 0; i < region.PlaneCount; ++i) {
    const ClipPlane& plane = region.Planes[static_cast<std::size_t>(i)];
    // The box's corner where A x + B y + C z is least.
    const double least = plane.A * (plane.A >= 0.0 ? low[0] : high[0]) +
                         plane.B * (plane.B >= 0.0 ? low[1] : high[1]) +
                         plane.C * (plane.C >= 0.0 ? low[2] : high[2]);
    // If even this corner lies beyond the plane, the whole box does.
    if (!(least <= plane.D)) return false;
  }
  return true;
}

}  // namespace isoshade
