// In: the definition set, an export resolution, a compiled formula and the
// parameters. Out: the surface as an indexed mesh handed to a sink vertex
// by vertex and face by face, built a z layer at a time in memory that grows
// with the square of the resolution; and the first message.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "base/render_settings.h"
#include "base/vector3d.h"
#include "base/view_state.h"
#include "formula/postfix_program.h"
#include "surface/stream_lattice.h"

namespace isoshade {

// Where a streamed mesh goes. Vertices arrive numbered from 0 in order, each
// once its normal is final (up to two layers after it was made); a face
// arrives as soon as it is made, possibly before its corners' vertices, with
// their world positions. A false return stops the export.
class MeshSink {
 public:
  virtual ~MeshSink() = default;
  virtual bool Vertex(const Vector3D& position, const Vector3D& normal) = 0;
  virtual bool Face(const std::array<std::uint32_t, 3>& corners, const Vector3D& a,
                    const Vector3D& b, const Vector3D& c) = 0;
};

struct StreamMeshOptions {
  int Resolution = 101;  // points along the widest axis, 2..4001
  bool Skip = true;      // leave provably empty blocks unevaluated
  bool Refine = false;   // move each edge point onto the zero of F along its edge
};

struct StreamMeshResult {
  std::string_view Message;  // a settings or evaluation message, "" otherwise
  bool Stopped = false;      // the sink or the progress callback stopped it
  std::int64_t Lattice = 0;  // lattice points
  std::int64_t Evaluations = 0;
  std::int64_t Triangles = 0;
  std::int64_t Vertices = 0;
  std::int64_t Dropped = 0;  // triangles whose corners welded into fewer than three
  std::int64_t SkippedBlocks = 0;
};

// Called after each layer of cubes with the layers done and their number;
// false stops the export.
using StreamProgress = std::function<bool(int done, int total)>;

// The mesh is what BuildIndexedMesh makes of the Start command's surface
// on the same lattice: the same cube order, edge points, welding of the
// vertices that meet on a lattice edge or point (first position kept),
// summed gradient normals (the area-weighted face normals where those
// vanish) and collapsed triangles left out. Faces are wound by the table
// row's own sides, counter-clockwise about the side where F increases,
// which is how the whole-mesh orientation turns every connected piece of
// a surface whose gradient points the usual way. With Refine, the point on
// each lattice edge is moved by a few steps of a bracketing root finder on F
// (the vertices on lattice points stay), and the normals are kept.
StreamMeshResult StreamMesh(const RenderSettings& settings, const PostfixProgram& program,
                            ViewState& state, const StreamMeshOptions& options, MeshSink& sink,
                            const StreamProgress& progress = StreamProgress());

// Whether StreamMesh swaps the second and third corner of triangle n of
// table row caseIndex to wind it about the side where F increases.
bool StreamFaceTurned(int caseIndex, int n);

}  // namespace isoshade
