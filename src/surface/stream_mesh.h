// In: the definition set, an export resolution, a compiled formula and the
// parameters. Out: the surface as an indexed mesh handed to a sink vertex
// by vertex and face by face, built a z layer at a time in memory that grows
// with the square of the resolution; and the first message.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "base/render_settings.h"
#include "base/view_state.h"
#include "formula/postfix_program.h"
#include "surface/mesh_sink.h"
#include "surface/stream_lattice.h"

namespace isoshade {

// What the mesh bounds: the surface F = 0 as the picture's cubes make it,
// the solid where F <= 0 inside the box, or a shell of a given thickness
// round F = 0 inside the box. Solid and Shell are closed.
enum class MeshBody { Surface, Solid, Shell };

struct StreamMeshOptions {
  int Resolution = 101;  // points along the widest axis, 2..4001
  bool Skip = true;      // leave provably empty blocks unevaluated
  bool Refine = false;   // move each edge point onto the zero of F along its edge
  // Join the crossings of every face shared by two cubes by one rule, so
  // that the surface has no hole where it does not meet the box.
  bool Closed = false;
  MeshBody Body = MeshBody::Surface;
  double Thickness = 0.0;  // the shell's, in the formula's units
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
// row's own sides (FaceTurns), counter-clockwise about the side where F
// increases, which is how the whole-mesh orientation turns every connected
// piece of a surface whose gradient points the usual way. With Refine, the
// point on each lattice edge is moved by a few steps of a bracketing root
// finder on F (RefineEdgePoint; the vertices on lattice points stay), and
// the normals are kept.
//
// Closed (implied by Solid and Shell) changes only the cubes with a face
// whose corners alternate in sign: their triangles come from the loops the
// faces decide (FindCubeLoops, the asymptotic decider), and every edge
// point keeps 1/1024 of a step off the edge's ends, so no two crossings
// weld. Every edge of the mesh then lies in two triangles, wound opposite
// ways, wherever the surface does not meet the box. Solid also evaluates
// every point on the box's faces and adds the cubes beyond them, whose
// corners outside count as above zero: their triangles lie on the box and
// cap the region F <= 0 there, welded to the surface's crossings.
//
// The pass runs in four stages, a z layer of cubes (between levels z and
// z + 1) at a time, two on each core, once levels 0 to 2 are sampled and
// layer 0 extracted on this thread:
//   1. sample level z + 3 (StreamSampler): bound each 8 x 8 x 8-cell block
//      by interval arithmetic and evaluate F only at the points the blocks
//      that may hold a crossing need, a row along x at a time;
//   2. extract layer z + 1 (LayerExtractor, levels z + 1 to z + 3): the
//      cubes of the open blocks with a crossing, their edge points and
//      normals, which need only the values;
//   3. weld and wind layer z (StreamMesher::EmitLayer): a vertex per
//      lattice edge or point through two levels of slots, faces handed to
//      the sink at once;
//   4. flush layer z - 1 (StreamMesher::FlushLayer): its vertices, whose
//      normals no later layer changes, handed to the sink.
// Stages 1 and 2 run on the helper thread while this thread runs 3 and 4;
// a busy helper leaves them to this thread after 3 and 4. Either way the
// levels are sampled in order, so the first failing point is the one a
// run on one core reports. It is fast because the blocks proved empty
// are neither evaluated nor visited (most of a box, at fine resolutions),
// the evaluation and the cube search of one layer overlap the welding and
// writing of the one before, and only four levels of values and two
// layers of slots, vertices and faces are held, so memory grows with the
// square of the resolution. Without Skip every point is evaluated: the
// reference the skipping pass is held byte-equal to
// (tests/surface/stream_mesh_test.cpp, SkippingChangesNothing).
StreamMeshResult StreamMesh(const RenderSettings& settings, const PostfixProgram& program,
                            ViewState& state, const StreamMeshOptions& options, MeshSink& sink,
                            const StreamProgress& progress = StreamProgress());

}  // namespace isoshade
