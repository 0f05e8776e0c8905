// The extracted surface: triangles numbered from 1 in the order the cube
// pass emitted them, which is also the drawing order. Vertices are in grid
// units (fractional lattice indices); normals are unnormalised gradients.
#pragma once

#include <cstddef>
#include <vector>

#include "view/vector3d.h"

namespace isoshade {

struct Triangle {
  Vector3D Vertex[3];
  Vector3D Normal[3];  // Normal[m] belongs to Vertex[m]
};

inline constexpr int kInitialTriangleCapacity = 50000;

// Starts with room for 50,000 triangles and grows when a run needs more;
// the capacity is kept for later runs, so a repeated run allocates nothing.
struct TriangleStore {
  TriangleStore() : Slots(kInitialTriangleCapacity + 1) {}

  // Triangle number n, 1 <= n <= TriangleCount.
  Triangle& At(int n) { return Slots[static_cast<std::size_t>(n)]; }
  const Triangle& At(int n) const { return Slots[static_cast<std::size_t>(n)]; }

  std::vector<Triangle> Slots;  // slot 0 unused
  int TriangleCount = 0;
};

}  // namespace isoshade
