// In: the extracted triangles (grid units), the definition set's low corner
// and the step. Out: a mesh in world coordinates whose vertices are shared
// between the triangles that meet on the same lattice edge or point, with
// unit vertex normals, and faces wound alike across shared edges,
// counter-clockwise about the side where F increases.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/render_settings.h"
#include "base/vector3d.h"
#include "base/view_state.h"
#include "surface/triangle_store.h"

namespace isoshade {

struct IndexedMesh {
  std::vector<Vector3D> Positions;                  // world coordinates
  std::vector<Vector3D> Normals;                    // unit length, one per position
  std::vector<std::array<std::uint32_t, 3>> Faces;  // 0-based indices into Positions
  // Stored triangles left out because two of their corners became one
  // vertex (they have no area).
  std::size_t CollapsedTriangles = 0;
};

IndexedMesh BuildIndexedMesh(const TriangleStore& store, const RenderSettings& settings,
                             const ViewState& state);

}  // namespace isoshade
