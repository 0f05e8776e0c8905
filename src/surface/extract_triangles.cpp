#include "surface/extract_triangles.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/share_layers.h"
#include "surface/cube_corner.h"
#include "surface/cube_edge_point.h"
#include "surface/triangle_table.h"

namespace isoshade {

namespace {

constexpr int kMaxCubes = kGridMaxPoints - 1;  // cubes along one axis
constexpr int kSignStride = kGridMaxPoints + 3;
constexpr int kMixedStride = 104;  // cubes of a column, rounded up to eight

// Below this many cubes the helper thread costs more than it saves.
constexpr long kCubesForTwoThreads = 60000;
constexpr int kLayersPerChunk = 4;

// What the first pass finds: which cubes emit triangles, and how many each
// layer of cubes emits, so that every layer knows where its triangles go
// in the store before any is written.
struct CubeMap {
  int LastX = 0;  // the grid counts: last cube index along each axis
  int LastY = 0;
  int LastZ = 0;
  int Triangles[kMaxCubes];  // per layer of cubes
  int Before[kMaxCubes];     // triangles of all lower layers
  // Bit x of Active[z][y] is set when cube (x, y, z) has a case other than
  // 0 and 255, that is, emits at least one triangle.
  std::uint64_t Active[kMaxCubes][kMaxCubes][2];
};

// Whether each point of layer z is above zero (the case bit of a corner).
using SignLayer = std::uint8_t[kGridMaxPoints][kSignStride];

// F > 0 from the bits of F: not negative, not +0, and not above +infinity
// (a NaN). Unlike the comparison this runs on vectors.
inline std::uint8_t AboveZero(double f) {
  constexpr std::uint64_t kInfinity = 0x7FF0000000000000u;
  const std::uint64_t u = std::bit_cast<std::uint64_t>(f);
  const std::uint64_t notNegative = ~u >> 63;
  const std::uint64_t atMostInfinity = (u - 1 - kInfinity) >> 63;  // for u >= 1
  const std::uint64_t notZero = (u | (0 - u)) >> 63;
  return static_cast<std::uint8_t>(notNegative & atMostInfinity & notZero);
}

void FindSigns(const ValueGrid& grid, int z, int nx, int ny, SignLayer& signs) {
  for (int x = 0; x < nx; ++x) {
    const double* row = grid.Cells.data() + ValueGrid::Offset(z, x, 0);
    std::uint8_t* out = signs[x];
    for (int y = 0; y < ny; ++y) out[y] = AboveZero(row[y]);
  }
}

// First pass over layers of cubes z0..z1-1: marks the cubes whose eight
// corners are not all on one side and counts their triangles. A cube's
// eight signs add up to 0 or 8 exactly when it is empty, which a whole
// column of cubes tests at once.
void ClassifyLayers(const ValueGrid& grid, CubeMap& map, int z0, int z1) {
  SignLayer signs[2];
  const int nx = map.LastX + 2;
  const int ny = map.LastY + 2;
  const int cubesY = map.LastY + 1;
  FindSigns(grid, z0, nx, ny, signs[z0 & 1]);
  for (int z = z0; z < z1; ++z) {
    FindSigns(grid, z + 1, nx, ny, signs[(z + 1) & 1]);
    const SignLayer& low = signs[z & 1];
    const SignLayer& high = signs[(z + 1) & 1];
    for (int y = 0; y < cubesY; ++y) map.Active[z][y][0] = map.Active[z][y][1] = 0;
    int triangles = 0;
    for (int x = 0; x <= map.LastX; ++x) {
      const std::uint8_t* a0 = low[x];
      const std::uint8_t* a1 = low[x + 1];
      const std::uint8_t* b0 = high[x];
      const std::uint8_t* b1 = high[x + 1];
      // The four columns of signs around this row of cubes, by z then x
      // offset, as the corner offsets index them.
      const std::uint8_t* const columns[2][2] = {{a0, a1}, {b0, b1}};
      // Nonzero for a cube that emits (a sum of neither 0 nor 8), zero
      // past the last cube; read back eight cubes at a time, as most are
      // empty.
      std::uint8_t mixed[kMixedStride] = {};
      std::uint8_t any = 0;
      for (int y = 0; y < cubesY; ++y) {
        const std::uint8_t sum = static_cast<std::uint8_t>(a0[y] + a0[y + 1] + a1[y] + a1[y + 1] +
                                                           b0[y] + b0[y + 1] + b1[y] + b1[y + 1]);
        mixed[y] = sum & 7;
        any |= mixed[y];
      }
      if (any == 0) continue;
      const std::uint64_t bit = std::uint64_t{1} << (x & 63);
      for (int first = 0; first < cubesY; first += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, mixed + first, sizeof eight);
        while (eight != 0) {
          const int byte = std::countr_zero(eight) / 8;
          eight &= ~(std::uint64_t{0xFF} << (8 * byte));
          const int y = first + byte;
          int caseIndex = 0;  // bit c: the sign at corner Cc
          for (int c = 0; c < kCubeCorners; ++c) {
            const int* offset = kCornerOffset[c];
            caseIndex |= columns[offset[2]][offset[0]][y + offset[1]] << c;
          }
          triangles += kTriangleTable[static_cast<std::size_t>(caseIndex)].TriangleCount;
          map.Active[z][y][x >> 6] |= bit;
        }
      }
    }
    map.Triangles[z] = triangles;
  }
}

// The triangles of one cube, numbered from `number` + 1 on, exactly as
// EdgeVertex places them. Within the cube each corner gradient and each
// edge vertex is worked out once, however many triangles share it: the
// same inputs give the same bits.
class CubeEmitter {
 public:
  CubeEmitter(const ValueGrid& grid, const CubeMap& map)
      : grid_(grid), endX_(map.LastX + 1), endY_(map.LastY + 1), endZ_(map.LastZ + 1) {}

  void Emit(int x, int y, int z, TriangleStore& store, int& number) {
    x_ = x;
    y_ = y;
    z_ = z;
    int caseIndex = 0;
    for (int c = 0; c < kCubeCorners; ++c) {
      f_[c] = grid_.At(z + kCornerOffset[c][2], x + kCornerOffset[c][0], y + kCornerOffset[c][1]);
      if (f_[c] > 0.0) caseIndex |= 1 << c;  // exactly zero counts as not above
    }
    haveGradient_ = 0;
    haveEdge_ = 0;
    const TriangleTableRow& row = kTriangleTable[static_cast<std::size_t>(caseIndex)];
    for (int n = 0; n < row.TriangleCount; ++n) {
      Triangle& triangle = store.At(++number);
      for (int m = 0; m < 3; ++m) {
        const int edge = row.Edges[n][m];
        if ((haveEdge_ & (1u << edge)) == 0) {
          PlaceEdgeVertex(edge);
          haveEdge_ |= 1u << edge;
        }
        // Copied one double at a time, for the same reason as the
        // gradients are kept apart.
        const double* point = edgePoint_[edge];
        triangle.Vertex[m].X = point[0];
        triangle.Vertex[m].Y = point[1];
        triangle.Vertex[m].Z = point[2];
        triangle.Normal[m].X = point[3];
        triangle.Normal[m].Y = point[4];
        triangle.Normal[m].Z = point[5];
      }
    }
  }

 private:
  // CornerGradient of EdgeVertex: forward differences, backward ones on the
  // last sampled layer along an axis. The components are kept apart and
  // read back one at a time, which the processor forwards straight from
  // the writes just made (a wider read of several would have to wait).
  void Gradient(int c) {
    if ((haveGradient_ & (1u << c)) != 0) return;
    const int i = x_ + kCornerOffset[c][0];
    const int j = y_ + kCornerOffset[c][1];
    const int k = z_ + kCornerOffset[c][2];
    const double f = f_[c];
    gradientX_[c] = i < endX_ ? grid_.At(k, i + 1, j) - f : f - grid_.At(k, i - 1, j);
    gradientY_[c] = j < endY_ ? grid_.At(k, i, j + 1) - f : f - grid_.At(k, i, j - 1);
    gradientZ_[c] = k < endZ_ ? grid_.At(k + 1, i, j) - f : f - grid_.At(k - 1, i, j);
    haveGradient_ |= 1u << c;
  }

  // EdgeVertex(P, Q) for the edge's two corners, operation for operation.
  void PlaceEdgeVertex(int edge) {
    const int p = kEdgeCorners[static_cast<std::size_t>(edge)].First;
    const int q = kEdgeCorners[static_cast<std::size_t>(edge)].Second;
    Gradient(p);
    Gradient(q);
    CubeEdgePoint(x_, y_, z_, p, q, f_, gradientX_, gradientY_, gradientZ_, edgePoint_[edge]);
  }

  const ValueGrid& grid_;
  int endX_;  // index of the last sampled point along each axis
  int endY_;
  int endZ_;
  int x_ = 0;
  int y_ = 0;
  int z_ = 0;
  double f_[kCubeCorners] = {};
  unsigned haveGradient_ = 0;
  unsigned haveEdge_ = 0;
  double gradientX_[kCubeCorners];
  double gradientY_[kCubeCorners];
  double gradientZ_[kCubeCorners];
  double edgePoint_[kCubeEdgeKinds][6];
};

// Second pass over layers z0..z1-1: each layer's triangles in drawing order
// (y, then x fastest), numbered on from the triangles of the layers below.
void EmitLayers(const ValueGrid& grid, const CubeMap& map, TriangleStore& store, int z0, int z1) {
  CubeEmitter emitter(grid, map);
  for (int z = z0; z < z1; ++z) {
    int number = map.Before[z];
    for (int y = 0; y <= map.LastY; ++y) {
      for (int word = 0; word < 2; ++word) {
        for (std::uint64_t bits = map.Active[z][y][word]; bits != 0; bits &= bits - 1) {
          const int x = word * 64 + std::countr_zero(bits);
          emitter.Emit(x, y, z, store, number);
        }
      }
    }
  }
}

// Makes room for triangles 1..count. Room reserved earlier is taken into
// use as far as needed, which writes only the slots added. Beyond it the
// store is replaced without copying the old triangles (every slot up to
// count is written by this pass), with twice the room reserved, so a fine
// grid costs a few reallocations once and the capacity stays for later
// runs.
void Reserve(TriangleStore& store, int count) {
  const std::size_t wanted = static_cast<std::size_t>(count) + 1;
  if (wanted <= store.Slots.size()) return;
  if (wanted <= store.Slots.capacity()) {
    store.Slots.resize(wanted);
    return;
  }
  const std::size_t capacity = store.Slots.capacity();
  std::size_t grown = std::max<std::size_t>(capacity * 2, kInitialTriangleCapacity) + 1;
  grown = std::max(grown, wanted);
  store.Slots.clear();
  store.Slots.reserve(grown);
  store.Slots.resize(wanted);
}

}  // namespace

void ExtractTriangles(const ValueGrid& grid, TriangleStore& store) {
  store.TriangleCount = 0;
  CubeMap map;
  map.LastX = grid.GridCountX;
  map.LastY = grid.GridCountY;
  map.LastZ = grid.GridCountZ;
  // Counts that reach past the grid describe no sampled block; sampling
  // never sets them, so there is nothing to extract.
  constexpr int kMaxCube = kGridMaxPoints - 2;
  if (map.LastX > kMaxCube || map.LastY > kMaxCube || map.LastZ > kMaxCube) return;

  const int layers = map.LastZ + 1;
  const long cubes = static_cast<long>(map.LastX + 1) * (map.LastY + 1) * layers;
  const bool helped = cubes >= kCubesForTwoThreads;

  // Each chunk of layers writes only its own layers' part of the map and
  // of the store, so which thread takes it changes nothing in the result.
  auto classify = [&](int z0, int z1) {
    ClassifyLayers(grid, map, z0, z1);
    return true;
  };
  ShareLayers(layers, kLayersPerChunk, classify, helped ? &classify : nullptr);

  int total = 0;
  for (int z = 0; z < layers; ++z) {
    map.Before[z] = total;
    total += map.Triangles[z];
  }
  if (total == 0) return;
  Reserve(store, total);

  auto emit = [&](int z0, int z1) {
    EmitLayers(grid, map, store, z0, z1);
    return true;
  };
  ShareLayers(layers, kLayersPerChunk, emit, helped ? &emit : nullptr);
  store.TriangleCount = total;
}

}  // namespace isoshade
