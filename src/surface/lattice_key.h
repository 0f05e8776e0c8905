// In: a vertex of the cube pass in grid units and the last lattice index
// along each axis. Out: the lattice edge or point it lies on, the key under
// which the meshes weld the corners of neighbouring triangles into one
// vertex; false for a point off the lattice's edges.
#pragma once

#include <cmath>

#include "base/vector3d.h"

namespace isoshade {

// A vertex closer than this to a lattice point (in grid steps) is taken to
// lie on it. The weight along an edge is held in single precision, so the
// same crossing seen from the two ends of an edge can land a few 1e-8 apart,
// one of them exactly on the end point; both must become one vertex.
inline constexpr double kLatticeSnap = 1.0 / (1 << 20);

// Every vertex of the cube pass lies on a lattice edge: two of its grid
// coordinates are whole numbers and the third lies between two of them.
// The key is the edge's low lattice point and its axis (0..2), or the
// lattice point itself (axis 3) for a vertex on a lattice point. The same
// crossing reached from two cubes gives one key even though its weight may
// round differently (edge E2 is walked in the opposite direction).
struct LatticeKey {
  int Point[3];
  int Axis;  // 0..2 along that axis from Point, 3 for the point itself
};

// The key of v, whose coordinates must lie in 0..last[a]; false when one
// does not, or when two are not whole numbers (not on a lattice edge).
inline bool LatticeKeyOf(const Vector3D& v, const int (&last)[3], LatticeKey& key) {
  const double c[3] = {v.X, v.Y, v.Z};
  int fractional = -1;
  for (int a = 0; a < 3; ++a) {
    if (!(c[a] >= 0.0 && c[a] <= last[a])) return false;
    const double nearest = std::nearbyint(c[a]);
    if (std::fabs(c[a] - nearest) <= kLatticeSnap) {
      key.Point[a] = static_cast<int>(nearest);
    } else {
      if (fractional >= 0) return false;
      fractional = a;
      key.Point[a] = static_cast<int>(std::floor(c[a]));
    }
  }
  key.Axis = fractional >= 0 ? fractional : 3;
  return true;
}

// The lattice point a key on a point (axis 3) names, in grid units: a
// vertex welded there is placed exactly on it.
inline Vector3D LatticePoint(const LatticeKey& key) {
  return {1.0 * key.Point[0], 1.0 * key.Point[1], 1.0 * key.Point[2]};
}

}  // namespace isoshade
