// The surface's point and normal on one edge of a cube, as EdgeVertex
// computes them, for the cube passes that keep a cube's corner values and
// gradients in arrays: the whole-grid pass and the streamed one.
#pragma once

#include <cmath>

#include "surface/cube_corner.h"

namespace isoshade {

// Edge p-q of the cube whose low corner is (x, y, z): f holds the corners'
// values, gradientX/Y/Z their gradients (at least p's and q's). Writes the
// vertex (lattice units) to point[0..2] and the interpolated gradient to
// point[3..5], operation for operation as EdgeVertex, so the results agree
// to the last bit.
inline void CubeEdgePoint(int x, int y, int z, int p, int q, const double (&f)[kCubeCorners],
                          const double (&gradientX)[kCubeCorners],
                          const double (&gradientY)[kCubeCorners],
                          const double (&gradientZ)[kCubeCorners], double* point) {
  const double pf = f[p];
  const double qf = f[q];
  float t;
  if (std::fabs(pf - qf) <= 1e-8) {
    t = 0.0f;
  } else {
    t = static_cast<float>((0.0 - pf) / (qf - pf));
  }
  const double w = t;
  const double px = x + kCornerOffset[p][0];
  const double py = y + kCornerOffset[p][1];
  const double pz = z + kCornerOffset[p][2];
  const double qx = x + kCornerOffset[q][0];
  const double qy = y + kCornerOffset[q][1];
  const double qz = z + kCornerOffset[q][2];
  point[0] = px + (qx - px) * w;
  point[1] = py + (qy - py) * w;
  point[2] = pz + (qz - pz) * w;
  point[3] = (1.0 - w) * gradientX[p] + w * gradientX[q];
  point[4] = (1.0 - w) * gradientY[p] + w * gradientY[q];
  point[5] = (1.0 - w) * gradientZ[p] + w * gradientZ[q];
}

}  // namespace isoshade
