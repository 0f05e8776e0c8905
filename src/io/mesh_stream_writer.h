// In: a mesh arriving vertex by vertex and face by face (a MeshSink), the
// format and the open output stream. Out: the mesh file, the one writer of
// the three formats for the streamed export and the whole-mesh file
// (WriteMeshFile) alike. Parts that come before data not yet known (a
// PLY's counts and vertices, an OBJ's normals and faces) wait in unnamed
// files beside the output, which vanish when closed; an STL's face count
// is written in place once known, so the output must be a seekable file.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "io/mesh_format.h"
#include "surface/mesh_sink.h"

namespace isoshade {

class MeshStreamWriter : public MeshSink {
 public:
  // folder: where the waiting parts are kept (the output's folder).
  MeshStreamWriter(MeshFormat format, std::FILE* output, const std::string& folder);
  ~MeshStreamWriter() override;
  MeshStreamWriter(const MeshStreamWriter&) = delete;
  MeshStreamWriter& operator=(const MeshStreamWriter&) = delete;

  bool Vertex(const Vector3D& position, const Vector3D& normal) override;
  bool Face(const std::array<std::uint32_t, 3>& corners, const Vector3D& a, const Vector3D& b,
            const Vector3D& c) override;

  // Completes the file (counts, the waiting parts in order) and flushes it;
  // returns the first failure's reason, "" when every byte was written.
  std::string Finish();
  // The first failure so far, "" while all is well.
  const std::string& Failure() const { return failure_; }

 private:
  class Part;
  bool Fail(const std::string& reason);

  MeshFormat format_;
  std::FILE* output_;
  std::unique_ptr<Part> main_;
  std::unique_ptr<Part> second_;  // PLY: vertices; OBJ: normals
  std::unique_ptr<Part> third_;   // PLY and OBJ: faces
  std::uint64_t vertices_ = 0;
  std::uint64_t faces_ = 0;
  std::string failure_;
};

}  // namespace isoshade
