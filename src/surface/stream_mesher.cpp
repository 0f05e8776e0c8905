#include "surface/stream_mesher.h"

#include <cstddef>
#include <limits>
#include <utility>

#include "surface/cube_loops.h"
#include "surface/refine_edge_point.h"
#include "surface/vector_arithmetic.h"

namespace isoshade {

namespace {

constexpr std::uint32_t kNoVertex = std::numeric_limits<std::uint32_t>::max();

}  // namespace

StreamMesher::StreamMesher(const StreamLattice& lattice, const StreamSampler& sampler,
                           const PostfixProgram& program, const ViewState& state, bool refine,
                           MeshSink& sink)
    : lattice_(lattice),
      sampler_(sampler),
      program_(program),
      turns_(FaceTurns()),
      refinePoint_(state),
      refine_(refine),
      sink_(sink),
      nx_(lattice.CountX),
      ny_(lattice.CountY),
      nz_(lattice.CountZ),
      last_{nx_ - 1, ny_ - 1, nz_ - 1},
      layerVertex_(static_cast<std::size_t>(nz_), 0),
      layerFace_(static_cast<std::size_t>(nz_), 0) {
  const std::size_t slots = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_) * 4;
  for (auto& table : slots_) table.assign(slots, kNoVertex);
}

bool StreamMesher::EmitLayer(int z, const std::vector<CubeRecord>& cubes) {
  layerVertex_[static_cast<std::size_t>(z)] = vertexCount_;
  layerFace_[static_cast<std::size_t>(z)] = faceBase_ + faces_.size();
  return EmitMore(cubes);
}

bool StreamMesher::EmitMore(const std::vector<CubeRecord>& cubes) {
  for (const CubeRecord& cube : cubes) {
    if (!EmitCube(cube)) return false;
  }
  return true;
}

bool StreamMesher::FlushLayer(int z) {
  const std::uint32_t first = layerVertex_[static_cast<std::size_t>(z)];
  const std::uint32_t end =
      z + 1 < nz_ - 1 ? layerVertex_[static_cast<std::size_t>(z + 1)] : vertexCount_;
  std::vector<Vector3D> faceSum;
  for (std::uint32_t v = first; v < end; ++v) {
    Window& vertex = window_[v - windowBase_];
    Vector3D normal = vertex.Gradient;
    if (!Normalize(normal)) {
      // The faces around it lie in this layer and the next; summed in
      // face order, as the whole-mesh build sums them.
      if (faceSum.empty()) faceSum = FaceSums(z, first, end);
      normal = faceSum[v - first];
      if (!Normalize(normal)) normal = {0.0, 0.0, 1.0};
    }
    if (!sink_.Vertex(vertex.Position, normal)) return false;
  }
  // Vertices before this layer's and faces before it are no longer read.
  const std::uint32_t keepVertices = first;
  window_.erase(window_.begin(), window_.begin() + (keepVertices - windowBase_));
  windowBase_ = keepVertices;
  const std::uint64_t keepFaces = layerFace_[static_cast<std::size_t>(z)];
  faces_.erase(faces_.begin(), faces_.begin() + static_cast<std::ptrdiff_t>(keepFaces - faceBase_));
  faceBase_ = keepFaces;
  return true;
}

std::vector<Vector3D> StreamMesher::FaceSums(int z, std::uint32_t first, std::uint32_t end) const {
  std::vector<Vector3D> sums(end - first);
  const std::uint64_t from = layerFace_[static_cast<std::size_t>(z)];
  for (std::uint64_t f = from; f < faceBase_ + faces_.size(); ++f) {
    const auto& face = faces_[static_cast<std::size_t>(f - faceBase_)];
    const Vector3D& a = window_[face[0] - windowBase_].Position;
    const Vector3D area = Cross(Minus(window_[face[1] - windowBase_].Position, a),
                                Minus(window_[face[2] - windowBase_].Position, a));
    for (const std::uint32_t corner : face) {
      if (corner >= first && corner < end) Add(sums[corner - first], area);
    }
  }
  return sums;
}

// The triangles of one cube with a crossing, from its edge points.
bool StreamMesher::EmitCube(const CubeRecord& cube) {
  if (cube.Loops.Count > 0) return EmitLoops(cube);
  const int caseIndex = cube.Case;
  const TriangleTableRow& row = kTriangleTable[static_cast<std::size_t>(caseIndex)];
  unsigned haveIndex = 0;
  std::uint32_t edgeIndex[kCubeEdgeKinds];
  for (int n = 0; n < row.TriangleCount; ++n) {
    std::array<std::uint32_t, 3> face;
    for (int m = 0; m < 3; ++m) {
      const int edge = row.Edges[n][m];
      const double* point = cube.Points[edge];
      // Each edge of the cube is looked up once; a vertex off the
      // lattice (kept on its own, never welded) is made every time.
      std::uint32_t index = edgeIndex[edge];
      if ((haveIndex & (1u << edge)) == 0) {
        bool welded = false;
        index = VertexFor({point[0], point[1], point[2]}, welded);
        if (welded) {
          edgeIndex[edge] = index;
          haveIndex |= 1u << edge;
        }
      }
      if (index == kNoVertex) return false;
      Add(window_[index - windowBase_].Gradient, {point[3], point[4], point[5]});
      face[static_cast<std::size_t>(m)] = index;
    }
    if (face[0] == face[1] || face[1] == face[2] || face[0] == face[2]) {
      ++dropped_;
      continue;
    }
    if (turns_.Turned[caseIndex][n]) std::swap(face[1], face[2]);
    faces_.push_back(face);
    ++triangles_;
    if (!sink_.Face(face, window_[face[0] - windowBase_].Position,
                    window_[face[1] - windowBase_].Position,
                    window_[face[2] - windowBase_].Position)) {
      return false;
    }
  }
  return true;
}

// The triangles of a cube that carries its own loops. No triangle edge may
// join two crossings of one face that the face itself does not join (the
// cube beyond it might join them too, and the edge would then have four
// triangles): a loop is a fan from a corner whose diagonals all leave its
// faces (every loop of three), or else a fan round a vertex of its own at
// the mean of its points.
bool StreamMesher::EmitLoops(const CubeRecord& cube) {
  std::uint32_t edgeIndex[12];
  int first = 0;
  for (int loop = 0; loop < cube.Loops.Count; ++loop) {
    const int size = cube.Loops.Size[loop];
    const std::uint8_t* edges = cube.Loops.Edges + first;
    first += size;
    Vector3D centre{};
    Vector3D centreGradient{};
    for (int n = 0; n < size; ++n) {
      const double* point = cube.Points[edges[n]];
      bool welded = false;
      edgeIndex[n] = VertexFor({point[0], point[1], point[2]}, welded);
      if (edgeIndex[n] == kNoVertex) return false;
      Add(centre, {point[0], point[1], point[2]});
      Add(centreGradient, {point[3], point[4], point[5]});
    }
    const auto corner = [&](int n) {
      const double* point = cube.Points[edges[n]];
      Add(window_[edgeIndex[n] - windowBase_].Gradient, {point[3], point[4], point[5]});
      return edgeIndex[n];
    };
    // A fan from a corner that shares no face with the corners it joins
    // across the loop; a middle vertex where none does.
    int apex = -1;
    for (int a = 0; a < size && apex < 0; ++a) {
      bool safe = true;
      for (int k = 2; k < size - 1 && safe; ++k) {
        safe = !EdgesShareFace(edges[a], edges[(a + k) % size]);
      }
      if (safe) apex = a;
    }
    if (apex >= 0) {
      for (int k = 1; k < size - 1; ++k) {
        if (!EmitFace({corner(apex), corner((apex + k) % size), corner((apex + k + 1) % size)})) {
          return false;
        }
      }
      continue;
    }
    const double share = 1.0 / size;
    const std::uint32_t middle = AddVertex({centre.X * share, centre.Y * share, centre.Z * share});
    if (middle == kNoVertex) return false;
    window_[middle - windowBase_].Gradient = centreGradient;
    for (int n = 0; n < size; ++n) {
      if (!EmitFace({middle, corner(n), corner((n + 1) % size)})) return false;
    }
  }
  return true;
}

bool StreamMesher::EmitFace(std::array<std::uint32_t, 3> face) {
  if (face[0] == face[1] || face[1] == face[2] || face[0] == face[2]) {
    ++dropped_;
    return true;
  }
  faces_.push_back(face);
  ++triangles_;
  return sink_.Face(face, window_[face[0] - windowBase_].Position,
                    window_[face[1] - windowBase_].Position,
                    window_[face[2] - windowBase_].Position);
}

// The vertex for an edge point in grid units: the one already made for
// its lattice edge or point, or a new one. kNoVertex when the numbers
// run out.
std::uint32_t StreamMesher::VertexFor(const Vector3D& v, bool& welded) {
  LatticeKey key;
  welded = LatticeKeyOf(v, last_, key);
  if (!welded) return AddVertex(v);  // off the lattice: kept on its own
  const int level = key.Point[2];
  std::uint32_t& slot =
      slots_[static_cast<std::size_t>(level & 1)]
            [((static_cast<std::size_t>(key.Point[1]) * static_cast<std::size_t>(nx_)) +
              static_cast<std::size_t>(key.Point[0])) *
                 4 +
             static_cast<std::size_t>(key.Axis)];
  // Entries older than the layer below this level belong to the level
  // two below, which used the same table.
  const std::uint32_t validFrom =
      level == 0 ? 0 : layerVertex_[static_cast<std::size_t>(level - 1)];
  if (slot != kNoVertex && slot >= validFrom) return slot;
  Vector3D at = v;
  if (key.Axis == 3) {
    at = LatticePoint(key);
  } else if (refine_) {
    evaluations_ += RefineEdgePoint(lattice_, sampler_, program_, key, refinePoint_, at);
  }
  slot = AddVertex(at);
  return slot;
}

std::uint32_t StreamMesher::AddVertex(const Vector3D& g) {
  if (vertexCount_ >= kNoVertex - 1) return kNoVertex;
  const double step = lattice_.Step;
  window_.push_back(
      {{lattice_.LowX + step * g.X, lattice_.LowY + step * g.Y, lattice_.LowZ + step * g.Z}, {}});
  return vertexCount_++;
}

}  // namespace isoshade
