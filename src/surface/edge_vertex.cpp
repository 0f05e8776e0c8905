#include "surface/edge_vertex.h"

#include <cmath>

namespace isoshade {

namespace {

// Gradient estimate at a lattice point, in formula value per grid step:
// forward differences, except on the last sampled layer along an axis,
// whose forward neighbour lies outside this run's block (a stale value from
// an earlier, larger run, a zero, or beyond the grid altogether). There the
// backward difference inside the block is used instead.
Vector3D CornerGradient(const CubeCorner& c, const ValueGrid& grid) {
  const int i = static_cast<int>(c.X);
  const int j = static_cast<int>(c.Y);
  const int k = static_cast<int>(c.Z);
  const int lastX = grid.GridCountX + 1;
  const int lastY = grid.GridCountY + 1;
  const int lastZ = grid.GridCountZ + 1;
  const double f = grid.At(k, i, j);
  Vector3D g;
  g.X = i < lastX ? grid.At(k, i + 1, j) - f : f - grid.At(k, i - 1, j);
  g.Y = j < lastY ? grid.At(k, i, j + 1) - f : f - grid.At(k, i, j - 1);
  g.Z = k < lastZ ? grid.At(k + 1, i, j) - f : f - grid.At(k - 1, i, j);
  return g;
}

}  // namespace

void EdgeVertex(CubeCorner P, CubeCorner Q, Vector3D& vertex, Vector3D& normal,
                const ValueGrid& grid) {
  // The weight is kept in single precision; vertex and normal use that
  // rounded value. Corner values closer than 1e-8 put the vertex on P
  // rather than dividing by a vanishing difference.
  float t;
  if (std::fabs(P.F - Q.F) <= 1e-8) {
    t = 0.0f;
  } else {
    t = static_cast<float>((0.0 - P.F) / (Q.F - P.F));
  }
  const double w = t;

  vertex.X = P.X + (Q.X - P.X) * w;
  vertex.Y = P.Y + (Q.Y - P.Y) * w;
  vertex.Z = P.Z + (Q.Z - P.Z) * w;

  const Vector3D gp = CornerGradient(P, grid);
  const Vector3D gq = CornerGradient(Q, grid);
  normal.X = (1.0 - w) * gp.X + w * gq.X;
  normal.Y = (1.0 - w) * gp.Y + w * gq.Y;
  normal.Z = (1.0 - w) * gp.Z + w * gq.Z;
}

}  // namespace isoshade
