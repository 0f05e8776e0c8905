// In: the cubes of one layer with a crossing (LayerExtractor's records), in
// layer order. Out: the faces, each wound about the side where F increases,
// and the welded vertices with their final normals, handed to a MeshSink.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/vector3d.h"
#include "base/view_state.h"
#include "formula/postfix_program.h"
#include "surface/face_turns.h"
#include "surface/lattice_key.h"
#include "surface/layer_extractor.h"
#include "surface/mesh_sink.h"
#include "surface/stream_lattice.h"
#include "surface/stream_sampler.h"

namespace isoshade {

// The half of the cube pass that welds and writes. Vertices are welded by
// their LatticeKey through two tables of slots, one per level parity: a
// vertex on level k is reached only from layers k - 1 and k, so the table
// of level k - 2 is reused for level k. A face is handed over at once, a
// vertex once the layer after the one that made it is done (no later layer
// reaches it); its normal is the sum of its corners' gradients, or of the
// area-weighted normals of its faces where those cancel, summed in face
// order as BuildIndexedMesh sums them. Only the vertices and faces of the
// last two layers are kept.
class StreamMesher {
 public:
  // refine: move each new vertex on a lattice edge onto the zero of F
  // there (RefineEdgePoint), evaluating with state's parameters.
  StreamMesher(const StreamLattice& lattice, const StreamSampler& sampler,
               const PostfixProgram& program, const ViewState& state, bool refine, MeshSink& sink);

  // Emits the triangles of the cubes of layer z that `cubes` found, in
  // drawing order: y, then x fastest, each cube's in table order. False
  // when the sink stopped or the vertex numbers ran out.
  bool EmitLayer(int z, const std::vector<CubeRecord>& cubes);

  // Emits more cubes into the layer EmitLayer last began (the caps below
  // level 0 after layer 0, above the last level after the last layer).
  bool EmitMore(const std::vector<CubeRecord>& cubes);

  // Hands the vertices made in cube layer z to the sink, with normals no
  // later layer changes (none reaches them), and forgets what only they
  // needed.
  // Called after EmitLayer(z + 1), or after the last layer.
  bool FlushLayer(int z);

  std::int64_t Triangles() const { return triangles_; }
  std::int64_t Dropped() const { return dropped_; }
  std::int64_t Vertices() const { return vertexCount_; }
  std::int64_t Evaluations() const { return evaluations_; }

 private:
  struct Window {
    Vector3D Position;  // world coordinates
    Vector3D Gradient;  // summed gradient normals of the corners on it
  };

  std::vector<Vector3D> FaceSums(int z, std::uint32_t first, std::uint32_t end) const;
  bool EmitCube(const CubeRecord& cube);
  bool EmitLoops(const CubeRecord& cube);
  bool EmitFace(std::array<std::uint32_t, 3> face);
  std::uint32_t VertexFor(const Vector3D& v, bool& welded);
  std::uint32_t AddVertex(const Vector3D& g);

  const StreamLattice& lattice_;
  const StreamSampler& sampler_;
  const PostfixProgram& program_;
  const FaceTurnTable& turns_;
  ViewState refinePoint_;
  bool refine_;
  MeshSink& sink_;
  int nx_;
  int ny_;
  int nz_;
  int last_[3];  // the last lattice index along each axis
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

}  // namespace isoshade
