// The corners of a cube of the lattice: their numbering C0..C7, which the
// case index, the triangle table's edges and both cube passes share, and
// one corner's record (lattice indices and sampled value).
#pragma once

namespace isoshade {

inline constexpr int kCubeCorners = 8;

// Lattice offsets (x, y, z) of corners C0..C7 from the cube's low corner:
// C0 (x,y,z), C1 (x+1,y,z), C2 (x+1,y+1,z), C3 (x,y+1,z) go round the lower
// layer, and C4..C7 are the same one layer up (z+1). Bit i of a cube's case
// index is set when corner Ci is above zero.
inline constexpr int kCornerOffset[kCubeCorners][3] = {
    {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1},
};

// One corner of the cube being classified: its lattice indices (whole
// numbers held as doubles) and the sampled formula value there.
struct CubeCorner {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
  double F = 0.0;  // value at lattice point (X, Y, Z)
};

}  // namespace isoshade
