#include "surface/face_turns.h"

#include <cstddef>

#include "base/vector3d.h"
#include "base/vector_ops.h"
#include "surface/cube_corner.h"
#include "surface/vector_arithmetic.h"

namespace isoshade {

namespace {

// A triangle turns clockwise about the side above zero when the normal of
// the triangle through the midpoints of its three edges points against the
// sum of the directions from each edge's corner below zero to the one
// above. The midpoints stand for the edge points: which way a triangle
// turns does not depend on where along its edges its corners lie.
FaceTurnTable MakeFaceTurns() {
  FaceTurnTable table;
  for (int c = 0; c < 256; ++c) {
    const TriangleTableRow& row = kTriangleTable[static_cast<std::size_t>(c)];
    for (int n = 0; n < row.TriangleCount; ++n) {
      Vector3D mid[3];
      Vector3D upward{};
      for (int m = 0; m < 3; ++m) {
        const EdgeCorners& edge = kEdgeCorners[row.Edges[n][m]];
        const int* p = kCornerOffset[edge.First];
        const int* q = kCornerOffset[edge.Second];
        mid[m] = {0.5 * (p[0] + q[0]), 0.5 * (p[1] + q[1]), 0.5 * (p[2] + q[2])};
        const double towardsQ = ((c >> edge.Second) & 1) ? 1.0 : -1.0;
        Add(upward, {towardsQ * (q[0] - p[0]), towardsQ * (q[1] - p[1]), towardsQ * (q[2] - p[2])});
      }
      const Vector3D normal = Cross(Minus(mid[1], mid[0]), Minus(mid[2], mid[0]));
      table.Turned[c][n] = Dot(normal, upward) < 0.0;
    }
  }
  return table;
}

}  // namespace

const FaceTurnTable& FaceTurns() {
  static const FaceTurnTable table = MakeFaceTurns();
  return table;
}

}  // namespace isoshade
