/*
 * Turns one layer of cubes at a time into records holding each surface-crossing cube's case and
 * edge points. Extract reads the layer's grid levels, passes over closed blocks and hands each
 * mixed-sign cube to Place, which has each edge its triangles use computed once. Cube position,
 * corner values and cached gradients travel between the methods in members, so one object can work
 * on only one cube at a time.
 */
#include "surface/layer_extractor.h"

#include <algorithm>
#include <cstddef>

#include "surface/cube_edge_point.h"

namespace isoshade {

void LayerExtractor::Extract(int z, std::vector<CubeRecord>& cubes) {
  cubes.clear();
  z_ = z;
  for (int s = 0; s < 3; ++s) {
    // The third level serves forward z differences at the cubes' upper corners. On the last layer
    // it is null and those corners difference backwards instead. z must be at most nz_ - 2, since
    // the first two levels are read unconditionally.
    levels_[s] = z + s < nz_ ? sampler_.Level(z + s) : nullptr;
  }
  const int blockZ = z / kSkipBlock;
  const int cubesX = nx_ - 1;
  for (int y = 0; y < ny_ - 1; ++y) {
    const int blockY = y / kSkipBlock;
    for (int blockX = 0; blockX < sampler_.BlocksX(); ++blockX) {
      if (!sampler_.BlockOpen(blockX, blockY, blockZ)) continue;
      const int x0 = blockX * kSkipBlock;
      const int x1 = std::min(x0 + kSkipBlock, cubesX);
      // The four rows of corners around this row of cubes; each cube's
      // right face is the next one's left, so each value is read once.
      const std::size_t row0 = static_cast<std::size_t>(y) * static_cast<std::size_t>(nx_);
      const std::size_t row1 = row0 + static_cast<std::size_t>(nx_);
      const double* low0 = levels_[0] + row0;
      const double* low1 = levels_[0] + row1;
      const double* high0 = levels_[1] + row0;
      const double* high1 = levels_[1] + row1;
      double left[4] = {low0[x0], low1[x0], high0[x0], high1[x0]};  // C0, C3, C4, C7
      for (int x = x0; x < x1; ++x) {
        const double right[4] = {low0[x + 1], low1[x + 1], high0[x + 1], high1[x + 1]};
        // Corner numbers run around each face, so the y + 1 pair is crossed: right[1] is corner 2,
        // left[1] corner 3.
        f_[0] = left[0];
        f_[1] = right[0];
        f_[2] = right[1];
        f_[3] = left[1];
        f_[4] = left[2];
        f_[5] = right[2];
        f_[6] = right[3];
        f_[7] = left[3];
        for (int n = 0; n < 4; ++n) left[n] = right[n];
        int caseIndex = 0;  // exactly zero counts as not above
        for (int c = 0; c < kCubeCorners; ++c) caseIndex |= (f_[c] > 0.0 ? 1 : 0) << c;
        // All corners on one side means no edge is crossed.
        if (caseIndex == 0 || caseIndex == 255) continue;
        cubes.emplace_back();
        Place(x, y, caseIndex, cubes.back());
      }
    }
  }
}

void LayerExtractor::Place(int x, int y, int caseIndex, CubeRecord& cube) {
  x_ = x;
  y_ = y;
  cube_ = &cube;
  cube.Case = caseIndex;
  // The gradient bits are per cube corner, so the previous cube's must be dropped.
  haveGradient_ = 0;
  unsigned haveEdge = 0;
  const TriangleTableRow& row = kTriangleTable[static_cast<std::size_t>(caseIndex)];
  for (int n = 0; n < row.TriangleCount; ++n) {
    for (int m = 0; m < 3; ++m) {
      const int edge = row.Edges[n][m];
      if ((haveEdge & (1u << edge)) != 0) continue;
      PlaceEdgeVertex(edge);
      haveEdge |= 1u << edge;
    }
  }
}

// Forward differences, backward ones on the last point along an axis.
void LayerExtractor::Gradient(int c) {
  if ((haveGradient_ & (1u << c)) != 0) return;
  const int i = x_ + kCornerOffset[c][0];
  const int j = y_ + kCornerOffset[c][1];
  const int k = z_ + kCornerOffset[c][2];
  const double f = f_[c];
  // With nx_ = 5, i = 3 uses points 4 and 3, and so does i = 4.
  gradientX_[c] = i < nx_ - 1 ? Value(k, i + 1, j) - f : f - Value(k, i - 1, j);
  gradientY_[c] = j < ny_ - 1 ? Value(k, i, j + 1) - f : f - Value(k, i, j - 1);
  gradientZ_[c] = k < nz_ - 1 ? Value(k + 1, i, j) - f : f - Value(k - 1, i, j);
  haveGradient_ |= 1u << c;
}

// EdgeVertex of the edge's two corners, operation for operation.
void LayerExtractor::PlaceEdgeVertex(int edge) {
  const int p = kEdgeCorners[static_cast<std::size_t>(edge)].First;
  const int q = kEdgeCorners[static_cast<std::size_t>(edge)].Second;
  // Both gradients must be filled in before CubeEdgePoint receives the arrays.
  Gradient(p);
  Gradient(q);
  CubeEdgePoint(x_, y_, z_, p, q, f_, gradientX_, gradientY_, gradientZ_, cube_->Points[edge]);
}

}  // namespace isoshade
