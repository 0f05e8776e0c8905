// Where a streamed mesh goes: vertices and faces handed over one at a time,
// so that neither the mesher nor the writer holds the whole mesh.
#pragma once

#include <array>
#include <cstdint>

#include "base/vector3d.h"

namespace isoshade {

// Vertices arrive numbered from 0 in order, each once its normal is final
// (up to two layers after it was made); a face arrives as soon as it is
// made, possibly before its corners' vertices, with their world positions.
// A false return stops the export.
class MeshSink {
 public:
  virtual ~MeshSink() = default;
  virtual bool Vertex(const Vector3D& position, const Vector3D& normal) = 0;
  virtual bool Face(const std::array<std::uint32_t, 3>& corners, const Vector3D& a,
                    const Vector3D& b, const Vector3D& c) = 0;
};

}  // namespace isoshade
