// In: the streamed lattice and the sampler's levels z, z + 1 and z + 2.
// Out: the cubes of layer z that hold a crossing, in drawing order, each
// with its case and the point and normal on every edge its triangles use.
#pragma once

#include <array>
#include <vector>

#include "surface/cube_corner.h"
#include "surface/cube_loops.h"
#include "surface/stream_lattice.h"
#include "surface/stream_sampler.h"
#include "surface/triangle_table.h"

namespace isoshade {

// One cube with a crossing: its case and, for each edge its triangles use,
// the edge point and the normal there (vertex X, Y, Z in grid units, then
// normal X, Y, Z), worked out as EdgeVertex does. A cube of a closed export
// with a face the table could join differently from its neighbour (a
// saddle face), and a cube beyond the box's faces, carries its own loops
// instead (Loops.Count > 0) and is triangulated from them.
struct CubeRecord {
  int Case = 0;
  CubeLoops Loops;
  double Points[kCubeEdgeKinds][6];
};

// What an export closes: nothing (the picture's cubes), the faces shared by
// two cubes (Closed), or also the box's faces, capped (Caps: the boundary
// of the region where F <= 0 inside the box).
struct ClosingRule {
  bool Closed = false;
  bool Caps = false;
};

// The half of the cube pass that needs only the values. It visits the cubes
// of the sampler's open blocks only, reads each corner value once (a cube's
// right face is the next one's left) and works out each edge point and
// corner gradient of a cube once, however many of its triangles share it.
class LayerExtractor {
 public:
  LayerExtractor(const StreamLattice& lattice, const StreamSampler& sampler,
                 ClosingRule closing = ClosingRule())
      : sampler_(sampler),
        nx_(lattice.CountX),
        ny_(lattice.CountY),
        nz_(lattice.CountZ),
        closing_(closing) {}

  // The cubes of layer z (levels z, z + 1 and z + 2 sampled; the last
  // only for the gradients) that hold a crossing, in drawing order: y,
  // then x fastest. With caps, the cubes beyond the box's side faces along
  // this layer follow.
  void Extract(int z, std::vector<CubeRecord>& cubes);

  // The cubes below level 0 (or above the last level, `top`) along row y
  // of cubes, which cap the box's bottom (top) face; a row at a time, so
  // that a face's cubes are never held at once.
  void ExtractCapRow(bool top, int y, std::vector<CubeRecord>& cubes);

 private:
  double Value(int level, int i, int j) const {
    return levels_[level - z_][static_cast<std::size_t>(j) * static_cast<std::size_t>(nx_) +
                               static_cast<std::size_t>(i)];
  }
  void UseLayer(int z);
  // loops: every crossed edge's point and the cube's own loops, rather
  // than the points of the edges the table's row uses.
  void Place(int x, int y, int caseIndex, bool loops, CubeRecord& cube);
  static void KeepOffCorners(int edge, const std::array<int, 3>& low, double* point);
  void AddCapCube(int x, int y, int z, std::vector<CubeRecord>& cubes);
  void AddCapCubes(int z, std::vector<CubeRecord>& cubes);
  void Gradient(int c);
  void PlaceEdgeVertex(int edge);

  const StreamSampler& sampler_;
  int nx_;
  int ny_;
  int nz_;
  ClosingRule closing_;
  const double* levels_[3] = {};
  int x_ = 0;
  int y_ = 0;
  int z_ = 0;
  CubeRecord* cube_ = nullptr;
  double f_[kCubeCorners] = {};
  unsigned haveGradient_ = 0;
  double gradientX_[kCubeCorners] = {};
  double gradientY_[kCubeCorners] = {};
  double gradientZ_[kCubeCorners] = {};
};

}  // namespace isoshade
