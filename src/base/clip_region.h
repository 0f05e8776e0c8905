// The part of the definition box that is drawn: the box intersected with a
// clip region made of any of a sphere, a box, up to kMaxClipPlanes
// half-spaces and an inequality G(x, y, z) <= 0 typed in the formula
// language (kept as its text: the layers that evaluate it compile it). An
// empty region (Active() false) clips nothing, so a default ClipRegion
// draws every picture as before. With Caps, the cut face where F < 0 is
// drawn too, in the back colour, so {F <= 0} inside the region shows as a
// solid.
#pragma once

#include <array>
#include <string>

#include "base/vector3d.h"

namespace isoshade {

inline constexpr int kMaxClipPlanes = 32;

// Keeps A x + B y + C z <= D.
struct ClipPlane {
  double A = 0.0, B = 0.0, C = 0.0, D = 0.0;
  friend bool operator==(const ClipPlane&, const ClipPlane&) = default;
};

struct ClipRegion {
  bool HasSphere = false;  // keeps |P - Center| <= Radius
  std::array<double, 3> Center{};
  double Radius = 0.0;
  bool HasBox = false;  // keeps Low[i] <= P[i] <= High[i]
  std::array<double, 3> Low{};
  std::array<double, 3> High{};
  int PlaneCount = 0;
  std::array<ClipPlane, kMaxClipPlanes> Planes{};
  std::string Formula;  // G, keeping G <= 0; empty: none
  bool Caps = false;

  // The parts bounded by a sphere, a box or planes: one convex piece.
  bool HasConvex() const { return HasSphere || HasBox || PlaneCount > 0; }
  bool Active() const { return HasConvex() || !Formula.empty(); }

  friend bool operator==(const ClipRegion&, const ClipRegion&) = default;
};

// The part [Near, Far] of the line Origin + t Direction (for t from `near`
// to `far`) inside the region's sphere, box and planes; G is not looked at.
// EntryOnRegion: the part starts where the line enters the region (not at
// `near`), and EntryNormal is then the region's outward normal there (the
// sphere's radius, the plane's (A, B, C), the box face's axis), not unit.
struct ConvexSpan {
  bool Inside = false;
  double Near = 0.0, Far = 0.0;
  bool EntryOnRegion = false;
  Vector3D EntryNormal;
};
ConvexSpan ClipLineToConvex(const ClipRegion& region, const Vector3D& origin,
                            const Vector3D& direction, double near, double far);

// True when the point lies in the region's sphere, box and planes (G is
// not looked at).
bool InsideConvex(const ClipRegion& region, const Vector3D& point);

// False when the definition box low..high provably holds no point of the
// sphere, the box or some single plane (each part tried on its own).
bool ConvexMeetsBox(const ClipRegion& region, const std::array<double, 3>& low,
                    const std::array<double, 3>& high);

}  // namespace isoshade
