#include "surface/stream_mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "base/helper_thread.h"
#include "formula/evaluate_postfix.h"
#include "surface/cube_corner.h"
#include "surface/cube_edge_point.h"
#include "surface/stream_sampler.h"
#include "surface/triangle_table.h"

namespace isoshade {

namespace {

constexpr std::uint32_t kNoVertex = std::numeric_limits<std::uint32_t>::max();

// A vertex this close to a lattice point (in grid steps) is taken to lie on
// it, as in BuildIndexedMesh: the two ends of an edge can place the same
// crossing a few 1e-8 apart, one of them on the end point.
constexpr double kLatticeSnap = 1.0 / (1 << 20);

// Steps of the root finder along an edge with --refine.
constexpr int kRefineSteps = 4;

Vector3D Minus(const Vector3D& a, const Vector3D& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }

Vector3D Cross(const Vector3D& a, const Vector3D& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

double Dot(const Vector3D& a, const Vector3D& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

void Add(Vector3D& sum, const Vector3D& v) {
  sum.X += v.X;
  sum.Y += v.Y;
  sum.Z += v.Z;
}

bool Normalize(Vector3D& v) {
  const double length = std::sqrt(Dot(v, v));
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  v = {v.X / length, v.Y / length, v.Z / length};
  return true;
}

// For each table row and triangle: whether its corners, as the table lists
// them, turn clockwise about the side of the cube's corners above zero.
// Worked out on the triangle through the midpoints of its three edges,
// against the direction from each edge's corner below zero to the one above.
struct TurnTable {
  bool Turned[256][kMaxTrianglesPerCube] = {};
  TurnTable() {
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
          Add(upward,
              {towardsQ * (q[0] - p[0]), towardsQ * (q[1] - p[1]), towardsQ * (q[2] - p[2])});
        }
        const Vector3D normal = Cross(Minus(mid[1], mid[0]), Minus(mid[2], mid[0]));
        Turned[c][n] = Dot(normal, upward) < 0.0;
      }
    }
  }
};

const TurnTable& Turns() {
  static const TurnTable table;
  return table;
}

struct LatticeKey {
  int Point[3];
  int Axis;  // 0..2 along that axis from Point, 3 for the point itself
};

// One cube with a crossing: its case and, for each edge its triangles use,
// the edge point and the normal there (vertex X, Y, Z in grid units, then
// normal X, Y, Z), worked out as EdgeVertex does.
struct CubeRecord {
  int Case = 0;
  double Points[kCubeEdgeKinds][6];
};

// The first half of the cube pass, which needs only the values: finds the
// cubes of a layer that hold a crossing and places their edge points. It
// runs on the helper thread a layer ahead of the welding and writing.
class LayerExtractor {
 public:
  LayerExtractor(const StreamLattice& lattice, const StreamSampler& sampler)
      : sampler_(sampler), nx_(lattice.CountX), ny_(lattice.CountY), nz_(lattice.CountZ) {}

  // The cubes of layer z (levels z, z + 1 and z + 2 sampled) that hold a
  // crossing, in drawing order: y, then x fastest.
  void Extract(int z, std::vector<CubeRecord>& cubes) {
    cubes.clear();
    z_ = z;
    for (int s = 0; s < 3; ++s) {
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
          Place(x, y, caseIndex, cubes.back());
        }
      }
    }
  }

 private:
  double Value(int level, int i, int j) const {
    return levels_[level - z_][static_cast<std::size_t>(j) * static_cast<std::size_t>(nx_) +
                               static_cast<std::size_t>(i)];
  }

  // Each edge point and corner gradient of the cube worked out once, however
  // many of its triangles share it: the same inputs give the same bits.
  void Place(int x, int y, int caseIndex, CubeRecord& cube) {
    x_ = x;
    y_ = y;
    cube_ = &cube;
    cube.Case = caseIndex;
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
  void Gradient(int c) {
    if ((haveGradient_ & (1u << c)) != 0) return;
    const int i = x_ + kCornerOffset[c][0];
    const int j = y_ + kCornerOffset[c][1];
    const int k = z_ + kCornerOffset[c][2];
    const double f = f_[c];
    gradientX_[c] = i < nx_ - 1 ? Value(k, i + 1, j) - f : f - Value(k, i - 1, j);
    gradientY_[c] = j < ny_ - 1 ? Value(k, i, j + 1) - f : f - Value(k, i, j - 1);
    gradientZ_[c] = k < nz_ - 1 ? Value(k + 1, i, j) - f : f - Value(k - 1, i, j);
    haveGradient_ |= 1u << c;
  }

  // EdgeVertex of the edge's two corners, operation for operation.
  void PlaceEdgeVertex(int edge) {
    const int p = kEdgeCorners[static_cast<std::size_t>(edge)].First;
    const int q = kEdgeCorners[static_cast<std::size_t>(edge)].Second;
    Gradient(p);
    Gradient(q);
    CubeEdgePoint(x_, y_, z_, p, q, f_, gradientX_, gradientY_, gradientZ_, cube_->Points[edge]);
  }

  const StreamSampler& sampler_;
  int nx_;
  int ny_;
  int nz_;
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

// The second half: welds the vertices, winds the faces and hands both to
// the sink, a layer of cubes at a time.
class StreamMesher {
 public:
  StreamMesher(const StreamLattice& lattice, const StreamSampler& sampler,
               const PostfixProgram& program, const ViewState& state, bool refine, MeshSink& sink)
      : lattice_(lattice),
        sampler_(sampler),
        program_(program),
        refinePoint_(state),
        refine_(refine),
        sink_(sink),
        nx_(lattice.CountX),
        ny_(lattice.CountY),
        nz_(lattice.CountZ),
        layerVertex_(static_cast<std::size_t>(nz_), 0),
        layerFace_(static_cast<std::size_t>(nz_), 0) {
    const std::size_t slots = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_) * 4;
    for (auto& table : slots_) table.assign(slots, kNoVertex);
  }

  // Emits the triangles of the cubes of layer z that `cubes` found, in
  // drawing order: y, then x fastest, each cube's in table order.
  bool EmitLayer(int z, const std::vector<CubeRecord>& cubes) {
    layerVertex_[static_cast<std::size_t>(z)] = vertexCount_;
    layerFace_[static_cast<std::size_t>(z)] = faceBase_ + faces_.size();
    for (const CubeRecord& cube : cubes) {
      if (!EmitCube(cube)) return false;
    }
    return true;
  }

  // Hands the vertices made in cube layer z to the sink, their normals now
  // final (no later layer reaches them), and forgets what only they needed.
  bool FlushLayer(int z) {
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
    faces_.erase(faces_.begin(),
                 faces_.begin() + static_cast<std::ptrdiff_t>(keepFaces - faceBase_));
    faceBase_ = keepFaces;
    return true;
  }

  std::int64_t Triangles() const { return triangles_; }
  std::int64_t Dropped() const { return dropped_; }
  std::int64_t Vertices() const { return vertexCount_; }
  std::int64_t Evaluations() const { return evaluations_; }

 private:
  struct Window {
    Vector3D Position;  // world coordinates
    Vector3D Gradient;  // summed gradient normals of the corners on it
  };

  double Value(int level, int i, int j) const {
    return sampler_.Level(level)[static_cast<std::size_t>(j) * static_cast<std::size_t>(nx_) +
                                 static_cast<std::size_t>(i)];
  }

  std::vector<Vector3D> FaceSums(int z, std::uint32_t first, std::uint32_t end) const {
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
  bool EmitCube(const CubeRecord& cube) {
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
      if (Turns().Turned[caseIndex][n]) std::swap(face[1], face[2]);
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

  bool KeyOf(const Vector3D& v, LatticeKey& key) const {
    const double c[3] = {v.X, v.Y, v.Z};
    const int last[3] = {nx_ - 1, ny_ - 1, nz_ - 1};
    int fractional = -1;
    for (int a = 0; a < 3; ++a) {
      if (!(c[a] >= 0.0 && c[a] <= last[a])) return false;
      const double nearest = std::nearbyint(c[a]);
      if (std::fabs(c[a] - nearest) <= kLatticeSnap) {
        key.Point[a] = static_cast<int>(nearest);
      } else {
        if (fractional >= 0) return false;
        fractional = a;
        key.Point[a] = static_cast<int>(std::floor(c[a]));
      }
    }
    key.Axis = fractional >= 0 ? fractional : 3;
    return true;
  }

  // The vertex for an edge point in grid units: the one already made for
  // its lattice edge or point, or a new one. kNoVertex when the numbers
  // run out.
  std::uint32_t VertexFor(const Vector3D& v, bool& welded) {
    LatticeKey key;
    welded = KeyOf(v, key);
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
      at = {1.0 * key.Point[0], 1.0 * key.Point[1], 1.0 * key.Point[2]};
    } else if (refine_) {
      Refine(key, at);
    }
    slot = AddVertex(at);
    return slot;
  }

  std::uint32_t AddVertex(const Vector3D& g) {
    if (vertexCount_ >= kNoVertex - 1) return kNoVertex;
    const double step = lattice_.Step;
    window_.push_back(
        {{lattice_.LowX + step * g.X, lattice_.LowY + step * g.Y, lattice_.LowZ + step * g.Z}, {}});
    return vertexCount_++;
  }

  // Moves the point on the lattice edge `key` to a root of F between its
  // ends by the Illinois form of regula falsi, which keeps the root
  // bracketed. A point where F cannot be evaluated ends the search.
  void Refine(const LatticeKey& key, Vector3D& at) {
    const int i = key.Point[0];
    const int j = key.Point[1];
    const int k = key.Point[2];
    const int a = key.Axis;
    double fa = Value(k, i, j);
    double fb = a == 0 ? Value(k, i + 1, j) : a == 1 ? Value(k, i, j + 1) : Value(k + 1, i, j);
    if (!(fa * fb < 0.0)) return;
    const std::vector<double>* axes[3] = {&lattice_.Xs, &lattice_.Ys, &lattice_.Zs};
    const int index[3] = {i, j, k};
    const double low = (*axes[a])[static_cast<std::size_t>(index[a])];
    const double high = (*axes[a])[static_cast<std::size_t>(index[a] + 1)];
    refinePoint_.SampleX = lattice_.Xs[static_cast<std::size_t>(i)];
    refinePoint_.SampleY = lattice_.Ys[static_cast<std::size_t>(j)];
    refinePoint_.SampleZ = lattice_.Zs[static_cast<std::size_t>(k)];
    double* moving = a == 0   ? &refinePoint_.SampleX
                     : a == 1 ? &refinePoint_.SampleY
                              : &refinePoint_.SampleZ;
    double s0 = 0.0;
    double s1 = 1.0;
    double s = (s0 * fb - s1 * fa) / (fb - fa);
    int kept = 0;  // which end was kept last: -1 the low one, +1 the high one
    for (int n = 0; n < kRefineSteps; ++n) {
      *moving = low + s * (high - low);
      ++evaluations_;
      const Evaluation evaluation = EvaluatePostfix(refinePoint_, program_);
      if (!evaluation.Message.empty()) break;
      const double fs = evaluation.Value;
      if (fs == 0.0) break;
      if ((fs > 0.0) == (fb > 0.0)) {
        s1 = s;
        fb = fs;
        if (kept == -1) fa *= 0.5;  // the low end kept twice: pull it in
        kept = -1;
      } else {
        s0 = s;
        fa = fs;
        if (kept == 1) fb *= 0.5;
        kept = 1;
      }
      s = (s0 * fb - s1 * fa) / (fb - fa);
    }
    if (!(s >= 0.0 && s <= 1.0)) return;
    double* coordinate = a == 0 ? &at.X : a == 1 ? &at.Y : &at.Z;
    *coordinate = index[a] + s;
  }

  const StreamLattice& lattice_;
  const StreamSampler& sampler_;
  const PostfixProgram& program_;
  ViewState refinePoint_;
  bool refine_;
  MeshSink& sink_;
  int nx_;
  int ny_;
  int nz_;
  // Vertex numbers by lattice edge or point, two levels by parity.
  std::vector<std::uint32_t> slots_[2];
  std::vector<std::uint32_t> layerVertex_;  // first vertex made by each layer
  std::vector<std::uint64_t> layerFace_;    // first face made by each layer
  std::vector<Window> window_;              // vertices windowBase_ on
  std::uint32_t windowBase_ = 0;
  std::vector<std::array<std::uint32_t, 3>> faces_;  // faces faceBase_ on
  std::uint64_t faceBase_ = 0;
  std::uint32_t vertexCount_ = 0;
  std::int64_t triangles_ = 0;
  std::int64_t dropped_ = 0;
  std::int64_t evaluations_ = 0;
};

// The helper thread's part of a step: level z + 3 sampled, then the cubes
// of layer z + 1 found (they read levels z + 1 to z + 3).
struct LayerAhead {
  LayerAhead(StreamSampler* sampler, LayerExtractor* extractor, int level, int layer,
             std::vector<CubeRecord>* cubes)
      : Sampler(sampler), Extractor(extractor), Level(level), Layer(layer), Cubes(cubes) {}
  StreamSampler* Sampler;
  LayerExtractor* Extractor;
  int Level;  // -1: none left to sample
  int Layer;  // -1: none left to extract
  std::vector<CubeRecord>* Cubes;
  std::string_view Message;
  std::atomic<bool> Done{false};

  static void Run(void* context) {
    LayerAhead& ahead = *static_cast<LayerAhead*>(context);
    if (ahead.Level >= 0) ahead.Message = ahead.Sampler->SampleLevel(ahead.Level);
    if (ahead.Message.empty() && ahead.Layer >= 0) {
      ahead.Extractor->Extract(ahead.Layer, *ahead.Cubes);
    }
    ahead.Done.store(true, std::memory_order_release);
  }
};

}  // namespace

bool StreamFaceTurned(int caseIndex, int n) { return Turns().Turned[caseIndex][n]; }

StreamMeshResult StreamMesh(const RenderSettings& settings, const PostfixProgram& program,
                            ViewState& state, const StreamMeshOptions& options, MeshSink& sink,
                            const StreamProgress& progress) {
  StreamMeshResult result;
  StreamLattice lattice;
  result.Message = SetStreamLattice(settings, options.Resolution, state, lattice);
  if (!result.Message.empty()) return result;
  result.Lattice = lattice.Points();

  auto sampler = std::make_unique<StreamSampler>(lattice, program, state, options.Skip);
  auto mesher =
      std::make_unique<StreamMesher>(lattice, *sampler, program, state, options.Refine, sink);
  auto finish = [&]() -> StreamMeshResult& {
    result.Evaluations = sampler->Evaluations() + mesher->Evaluations();
    result.Triangles = mesher->Triangles();
    result.Dropped = mesher->Dropped();
    result.Vertices = mesher->Vertices();
    result.SkippedBlocks = sampler->SkippedBlocks();
    return result;
  };

  const int layers = lattice.CountZ - 1;
  for (int k = 0; k < std::min(3, lattice.CountZ); ++k) {
    result.Message = sampler->SampleLevel(k);
    if (!result.Message.empty()) return finish();
  }
  auto extractor = std::make_unique<LayerExtractor>(lattice, *sampler);
  std::vector<CubeRecord> cubes[2];
  extractor->Extract(0, cubes[0]);
  for (int z = 0; z < layers; ++z) {
    // While this thread welds and writes layer z, the helper samples level
    // z + 3 and finds the cubes of layer z + 1. The levels are still
    // sampled one after the other, so the first failing level is the first
    // reported.
    LayerAhead ahead(sampler.get(), extractor.get(), z + 3 < lattice.CountZ ? z + 3 : -1,
                     z + 1 < layers ? z + 1 : -1, &cubes[(z + 1) & 1]);
    const bool wanted = ahead.Level >= 0 || ahead.Layer >= 0;
    const bool helped = wanted && HelperThread::TryStart(&LayerAhead::Run, &ahead);
    const bool emitted =
        mesher->EmitLayer(z, cubes[z & 1]) && (z == 0 || mesher->FlushLayer(z - 1));
    if (helped) HelperThread::Join();
    if (!emitted) {
      result.Stopped = true;
      return finish();
    }
    if (wanted) {
      if (!ahead.Done.load(std::memory_order_acquire)) LayerAhead::Run(&ahead);
      result.Message = ahead.Message;
      if (!result.Message.empty()) return finish();
    }
    if (progress && !progress(z + 1, layers)) {
      result.Stopped = true;
      return finish();
    }
  }
  if (!mesher->FlushLayer(layers - 1)) result.Stopped = true;
  return finish();
}

}  // namespace isoshade
