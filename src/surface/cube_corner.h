// One corner of the cube being classified: its lattice indices (whole
// numbers held as doubles) and the sampled formula value there.
#pragma once

namespace isoshade {

struct CubeCorner {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
  double F = 0.0;  // value at lattice point (X, Y, Z)
};

}  // namespace isoshade
