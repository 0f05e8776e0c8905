#include "surface/extract_triangles_reference.h"

#include <algorithm>
#include <cstddef>

#include "surface/cube_corner.h"
#include "surface/edge_vertex.h"
#include "surface/triangle_table.h"

namespace isoshade {

namespace {

// Makes room for `needed` more triangles after the current count. The store
// doubles, so a fine grid costs a few reallocations once; the capacity stays
// for later runs and every triangle already stored is kept.
void Reserve(TriangleStore& store, int needed) {
  const std::size_t wanted = static_cast<std::size_t>(store.TriangleCount + needed) + 1;
  if (wanted <= store.Slots.size()) return;
  const std::size_t capacity = store.Slots.empty() ? 0 : store.Slots.size() - 1;
  std::size_t grown = std::max<std::size_t>(capacity * 2, kInitialTriangleCapacity) + 1;
  grown = std::max(grown, wanted);
  store.Slots.resize(grown);
}

}  // namespace

void ExtractTrianglesReference(const ValueGrid& grid, TriangleStore& store) {
  store.TriangleCount = 0;
  const int lastX = grid.GridCountX;
  const int lastY = grid.GridCountY;
  const int lastZ = grid.GridCountZ;
  // Counts that reach past the grid describe no sampled block; sampling
  // never sets them, so there is nothing to extract.
  constexpr int kMaxCube = kGridMaxPoints - 2;
  if (lastX > kMaxCube || lastY > kMaxCube || lastZ > kMaxCube) return;

  CubeCorner corner[kCubeCorners];
  for (int z = 0; z <= lastZ; ++z) {
    for (int y = 0; y <= lastY; ++y) {
      for (int x = 0; x <= lastX; ++x) {
        int caseIndex = 0;
        for (int c = 0; c < kCubeCorners; ++c) {
          const int cx = x + kCornerOffset[c][0];
          const int cy = y + kCornerOffset[c][1];
          const int cz = z + kCornerOffset[c][2];
          corner[c].X = cx;
          corner[c].Y = cy;
          corner[c].Z = cz;
          corner[c].F = grid.At(cz, cx, cy);
          // Exactly zero counts as not above zero.
          if (corner[c].F > 0.0) caseIndex |= 1 << c;
        }

        const TriangleTableRow& row = kTriangleTable[static_cast<std::size_t>(caseIndex)];
        if (row.TriangleCount == 0) continue;
        Reserve(store, row.TriangleCount);
        for (int n = 0; n < row.TriangleCount; ++n) {
          ++store.TriangleCount;
          Triangle& triangle = store.At(store.TriangleCount);
          for (int m = 0; m < 3; ++m) {
            const EdgeCorners& edge = kEdgeCorners[row.Edges[n][m]];
            EdgeVertex(corner[edge.First], corner[edge.Second], triangle.Vertex[m],
                       triangle.Normal[m], grid);
          }
        }
      }
    }
  }
}

}  // namespace isoshade
