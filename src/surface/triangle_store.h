// The extracted surface: triangles numbered from 1 in the order the cube
// pass emitted them, which is also the drawing order. Vertices are in grid
// units (fractional lattice indices); normals are unnormalised gradients.
#pragma once

#include <cstddef>
#include <vector>

#include "base/vector3d.h"

namespace isoshade {

struct Triangle {
  Vector3D Vertex[3];
  Vector3D Normal[3];  // Normal[m] belongs to Vertex[m]
};

inline constexpr int kInitialTriangleCapacity = 50000;

// Starts with room for 50,000 triangles and grows when a run needs more;
// the capacity is kept for later runs, so a repeated run allocates nothing.
// Twice the initial room is reserved from the start but not yet used: the
// memory of a slot is first written when a run needs it, and writing fresh
// memory is slow, so a surface a little larger than 50,000 triangles (the
// panel's own at 101 points) grows into the reserve without moving the
// store and touches only the slots it adds.
struct TriangleStore {
  TriangleStore() {
    Slots.reserve(2 * static_cast<std::size_t>(kInitialTriangleCapacity) + 1);
    Slots.resize(kInitialTriangleCapacity + 1);
  }

  // Triangle number n, 1 <= n <= TriangleCount.
  Triangle& At(int n) { return Slots[static_cast<std::size_t>(n)]; }
  const Triangle& At(int n) const { return Slots[static_cast<std::size_t>(n)]; }

  std::vector<Triangle> Slots;  // slot 0 unused
  int TriangleCount = 0;
};

}  // namespace isoshade
