#include "surface/layer_extractor.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "surface/cube_edge_point.h"

namespace isoshade {

namespace {

// How far a closed export keeps an edge point from the edge's ends, in
// steps. A point on a lattice point would weld with the crossings of the
// other edges there and fold the surface; kept this far off it, every
// crossing stays a vertex of its own edge (far beyond kLatticeSnap, and
// apart in single precision at any resolution).
constexpr double kOffCorner = 1.0 / 1024;

}  // namespace

void LayerExtractor::UseLayer(int z) {
  z_ = z;
  for (int s = 0; s < 3; ++s) {
    levels_[s] = z + s < nz_ ? sampler_.Level(z + s) : nullptr;
  }
}

void LayerExtractor::ExtractCapRow(bool top, int y, std::vector<CubeRecord>& cubes) {
  cubes.clear();
  UseLayer(top ? nz_ - 2 : 0);
  for (int x = 0; x < nx_ - 1; ++x) AddCapCube(x, y, top ? nz_ - 1 : -1, cubes);
}

void LayerExtractor::Extract(int z, std::vector<CubeRecord>& cubes) {
  cubes.clear();
  UseLayer(z);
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
        if (caseIndex == 0 || caseIndex == 255) continue;
        cubes.emplace_back();
        Place(x, y, caseIndex, closing_.Closed && HasSaddleFace(caseIndex), cubes.back());
      }
    }
  }
  if (closing_.Caps) AddCapCubes(z, cubes);
}

void LayerExtractor::Place(int x, int y, int caseIndex, bool loops, CubeRecord& cube) {
  x_ = x;
  y_ = y;
  cube_ = &cube;
  cube.Case = caseIndex;
  haveGradient_ = 0;
  if (loops) {
    // Every crossed edge's point, then the loops the faces decide.
    for (int edge = 0; edge < 12; ++edge) {
      const EdgeCorners& corners = kEdgeCorners[static_cast<std::size_t>(edge)];
      if (((caseIndex >> corners.First) & 1) == ((caseIndex >> corners.Second) & 1)) continue;
      PlaceEdgeVertex(edge);
      KeepOffCorners(edge, {x_, y_, z_}, cube.Points[edge]);
    }
    FindCubeLoops(f_, cube.Loops);
    return;
  }
  unsigned haveEdge = 0;
  const TriangleTableRow& row = kTriangleTable[static_cast<std::size_t>(caseIndex)];
  for (int n = 0; n < row.TriangleCount; ++n) {
    for (int m = 0; m < 3; ++m) {
      const int edge = row.Edges[n][m];
      if ((haveEdge & (1u << edge)) != 0) continue;
      PlaceEdgeVertex(edge);
      if (closing_.Closed) KeepOffCorners(edge, {x_, y_, z_}, cube.Points[edge]);
      haveEdge |= 1u << edge;
    }
  }
}

void LayerExtractor::KeepOffCorners(int edge, const std::array<int, 3>& low, double* point) {
  const EdgeCorners& corners = kEdgeCorners[static_cast<std::size_t>(edge)];
  const int* p = kCornerOffset[corners.First];
  const int* q = kCornerOffset[corners.Second];
  for (int a = 0; a < 3; ++a) {
    if (p[a] == q[a]) continue;
    const double end = low[static_cast<std::size_t>(a)] + std::min(p[a], q[a]);
    point[a] = std::clamp(point[a], end + kOffCorner, end + 1.0 - kOffCorner);
  }
}

// A cube beyond one face of the box, its corners outside taken as above
// zero: its loops run round the face's points where F <= 0, so its
// triangles cap the region there. A crossing on an edge that leaves the
// box lies on the box, at the edge's inner point (a lattice point, so the
// caps of two faces meeting at a box edge share it); its normal there is
// the face's outward direction. The crossings inside the face are the
// surface's own, and take no normal from the cap.
void LayerExtractor::AddCapCube(int x, int y, int z, std::vector<CubeRecord>& cubes) {
  double f[kCubeCorners];
  bool inside[kCubeCorners];
  int caseIndex = 0;
  for (int c = 0; c < kCubeCorners; ++c) {
    const int i = x + kCornerOffset[c][0];
    const int j = y + kCornerOffset[c][1];
    const int k = z + kCornerOffset[c][2];
    inside[c] = i >= 0 && i < nx_ && j >= 0 && j < ny_ && k >= 0 && k < nz_;
    f[c] = inside[c] ? Value(k, i, j) : std::numeric_limits<double>::infinity();
    caseIndex |= (f[c] > 0.0 ? 1 : 0) << c;
  }
  if (caseIndex == 255) return;  // nothing of the region on this square of the face
  cubes.emplace_back();
  CubeRecord& cube = cubes.back();
  cube.Case = caseIndex;
  static constexpr double kNoGradient[kCubeCorners] = {};
  for (int edge = 0; edge < 12; ++edge) {
    const int p = kEdgeCorners[static_cast<std::size_t>(edge)].First;
    const int q = kEdgeCorners[static_cast<std::size_t>(edge)].Second;
    if ((f[p] > 0.0) == (f[q] > 0.0)) continue;
    double* point = cube.Points[edge];
    if (inside[p] && inside[q]) {
      CubeEdgePoint(x, y, z, p, q, f, kNoGradient, kNoGradient, kNoGradient, point);
      KeepOffCorners(edge, {x, y, z}, point);
      continue;
    }
    const int in = inside[p] ? p : q;
    const int out = inside[p] ? q : p;
    for (int a = 0; a < 3; ++a) {
      point[a] = (a == 0 ? x : a == 1 ? y : z) + kCornerOffset[in][a];
      point[3 + a] = kCornerOffset[out][a] - kCornerOffset[in][a];
    }
  }
  // Where no face is a saddle the table's triangles join the crossings
  // as the loops would, in fewer triangles (no middle vertex).
  for (int a = 0; a < 6; ++a) cube.Points[E2r][a] = cube.Points[E2][a];
  if (HasSaddleFace(caseIndex)) FindCubeLoops(f, cube.Loops);
}

// The cubes beyond the box's four side faces along layer z. The cubes
// beyond a box edge or corner would hold only points of that edge: they
// add nothing and are left out.
void LayerExtractor::AddCapCubes(int z, std::vector<CubeRecord>& cubes) {
  for (int y = 0; y < ny_ - 1; ++y) {
    AddCapCube(-1, y, z, cubes);
    AddCapCube(nx_ - 1, y, z, cubes);
  }
  for (int x = 0; x < nx_ - 1; ++x) {
    AddCapCube(x, -1, z, cubes);
    AddCapCube(x, ny_ - 1, z, cubes);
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
