/*
 * Turns a stream of vertices and faces into a file laid out in the order its format demands. STL
 * records go straight to the output behind a placeholder count, while data that must come later in
 * a PLY or OBJ is spooled and appended by Finish. Each part keeps its stream's first failure; the
 * calls here copy it to failure_, after which Vertex and Face refuse further data and Finish
 * returns it. Finish must follow the last face, because destroying the writer drops whatever is
 * still buffered.
 */
#include "io/mesh_stream_writer.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "io/buffered_output.h"
#include "surface/vector_arithmetic.h"

namespace isoshade {

namespace {

// An unnamed file in `folder`: created, then unlinked at once, so it takes
// disk space only while open and never outlives the process.
std::FILE* OpenUnnamed(const std::string& folder, std::string& failure) {
  std::string pattern = (folder.empty() ? std::string(".") : folder) + "/.isoshade-part-XXXXXX";
  errno = 0;
  // mkstemp writes the chosen name over the X's, so pattern must be writable and afterwards holds
  // the name to unlink.
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) {
    failure = ErrnoReason("cannot create a file there");
    return nullptr;
  }
  unlink(pattern.c_str());
  std::FILE* file = fdopen(descriptor, "w+b");
  if (file == nullptr) {
    failure = ErrnoReason("cannot open a file there");
    // Without a stream nothing else would close the descriptor; on success it belongs to the
    // stream.
    close(descriptor);
  }
  return file;
}

}  // namespace

// One stream of the output, buffered in large blocks, remembering its first
// failure.
class MeshStreamWriter::Part : public BufferedOutput {
 public:
  // The main part borrows the caller's output and must not close it; the spooled parts own their
  // files, and closing those frees their disk space.
  Part(std::FILE* stream, bool owned) : BufferedOutput(stream, kBlock), owned_(owned) {}
  ~Part() {
    if (owned_ && Stream() != nullptr) std::fclose(Stream());
  }
  Part(const Part&) = delete;
  Part& operator=(const Part&) = delete;

  // Appends everything written to this part so far to `to`.
  void CopyTo(Part& to) {
    Flush();
    to.Flush();
    if (!Error().empty() || !to.Error().empty()) return;
    errno = 0;
    // A stream opened for update needs a flush or a seek between writing and reading; the seek
    // also goes back to the first byte.
    if (std::fflush(Stream()) != 0 || std::fseek(Stream(), 0, SEEK_SET) != 0) {
      SetError(ErrnoReason("cannot read back"));
      return;
    }
    std::vector<char> block(kBlock);
    for (;;) {
      const std::size_t got = std::fread(block.data(), 1, block.size(), Stream());
      if (got > 0) to.Text(std::string_view(block.data(), got));
      // A short read means the end or an error, and ferror below tells which. A length that is an
      // exact multiple of the block takes one more read, of 0 bytes.
      if (got < block.size()) break;
    }
    if (std::ferror(Stream())) SetError(ErrnoReason("cannot read back"));
  }

 private:
  static constexpr std::size_t kBlock = 1 << 20;
  bool owned_;
};

MeshStreamWriter::MeshStreamWriter(MeshFormat format, std::FILE* output, const std::string& folder)
    : format_(format), output_(output), main_(std::make_unique<Part>(output, false)) {
  std::string reason;
  if (format == MeshFormat::Stl) {
    // The header must not start with "solid" (the text form); the count is
    // put in once known.
    char header[80] = {};
    const char title[] = "isoshade surface mesh, binary STL";
    // Leaves out the terminating zero; the rest of the 80 bytes are zero already.
    std::memcpy(header, title, sizeof title - 1);
    main_->Text(std::string_view(header, sizeof header));
    main_->Binary(std::uint32_t{0});
    return;
  }
  if (format == MeshFormat::Obj) main_->Text("# isoshade surface mesh\n");
  for (std::unique_ptr<Part>* part : {&second_, &third_}) {
    std::FILE* file = OpenUnnamed(folder, reason);
    if (file == nullptr) {
      // The parts not yet opened stay null. That is harmless because Vertex, Face and Finish look
      // at failure_ before they use a part.
      Fail(reason);
      return;
    }
    *part = std::make_unique<Part>(file, true);
  }
}

MeshStreamWriter::~MeshStreamWriter() = default;

bool MeshStreamWriter::Fail(const std::string& reason) {
  // Later failures are often consequences of the first, so the first is kept. The result is always
  // false so that callers can return it directly.
  if (failure_.empty()) failure_ = reason;
  return false;
}

bool MeshStreamWriter::Vertex(const Vector3D& position, const Vector3D& normal) {
  if (!failure_.empty()) return false;
  // PLY stores corners as signed 32-bit integers; with at most 2147483647 vertices the highest
  // index is 2147483646, which fits.
  if (vertices_ >= 0x7FFFFFFFu) return Fail("the mesh is too large for the file format");
  ++vertices_;
  switch (format_) {
    case MeshFormat::Stl:
      break;  // positions go with each face
    case MeshFormat::Ply:
      for (const double v : {position.X, position.Y, position.Z, normal.X, normal.Y, normal.Z}) {
        second_->Binary(ToFloat(v));
      }
      break;
    case MeshFormat::Obj:
      main_->Text("v ");
      main_->Number(position.X);
      main_->Text(" ");
      main_->Number(position.Y);
      main_->Text(" ");
      main_->Number(position.Z);
      main_->Text("\n");
      second_->Text("vn ");
      second_->Number(normal.X);
      second_->Text(" ");
      second_->Number(normal.Y);
      second_->Text(" ");
      second_->Number(normal.Z);
      second_->Text("\n");
      break;
  }
  // A part notices a write error only when its buffer of 1 MiB is flushed, so a failure may be
  // reported many vertices after the one that caused it. STL has no second part, hence the null
  // test.
  for (const Part* part : {main_.get(), second_.get()}) {
    if (part != nullptr && !part->Error().empty()) return Fail(part->Error());
  }
  return true;
}

bool MeshStreamWriter::Face(const std::array<std::uint32_t, 3>& corners, const Vector3D& a,
                            const Vector3D& b, const Vector3D& c) {
  if (!failure_.empty()) return false;
  // The STL count field has 32 bits; this limit keeps the cast in Finish exact.
  if (faces_ >= 0xFFFFFFFFu) return Fail("the mesh is too large for the file format");
  ++faces_;
  switch (format_) {
    case MeshFormat::Stl: {
      // A face without area gets a zero normal: readers work it out from
      // the corners.
      Vector3D normal = Cross(Minus(b, a), Minus(c, a));
      if (!Normalize(normal)) normal = {};
      // One 50-byte record: the normal, the three corners, no attributes.
      const float values[12] = {ToFloat(normal.X), ToFloat(normal.Y), ToFloat(normal.Z),
                                ToFloat(a.X),      ToFloat(a.Y),      ToFloat(a.Z),
                                ToFloat(b.X),      ToFloat(b.Y),      ToFloat(b.Z),
                                ToFloat(c.X),      ToFloat(c.Y),      ToFloat(c.Z)};
      main_->Floats(values);
      main_->Binary(static_cast<std::uint16_t>(0));
      if (!main_->Error().empty()) return Fail(main_->Error());
      return true;
    }
    case MeshFormat::Ply:
      // Binary writes as many bytes as its argument's type has, so these casts set the layout: 1 +
      // 3 * 4 = 13 bytes a face, as the "uchar int" list in the header declares.
      third_->Binary(static_cast<std::uint8_t>(3));
      for (const std::uint32_t corner : corners) third_->Binary(static_cast<std::int32_t>(corner));
      break;
    case MeshFormat::Obj:
      third_->Text("f");
      for (const std::uint32_t corner : corners) {
        third_->Text(" ");
        // OBJ counts from 1, so corner 0 becomes "1//1"; the 64-bit 1 keeps the largest corner
        // from wrapping to 0. One number serves both position and normal because Vertex writes one
        // of each.
        third_->Unsigned(corner + 1ULL);
        third_->Text("//");
        third_->Unsigned(corner + 1ULL);
      }
      third_->Text("\n");
      break;
  }
  if (!third_->Error().empty()) return Fail(third_->Error());
  return true;
}

std::string MeshStreamWriter::Finish() {
  if (!failure_.empty()) return failure_;
  switch (format_) {
    case MeshFormat::Stl: {
      // The count is written past main_'s buffer, directly to the stream, so the buffered records
      // have to reach the stream before the seek.
      main_->Flush();
      if (!main_->Error().empty()) {
        Fail(main_->Error());
        return failure_;
      }
      unsigned char count[4];
      const auto faces = static_cast<std::uint32_t>(faces_);
      // Lowest byte first on any machine: 258 faces give 2, 1, 0, 0.
      for (int n = 0; n < 4; ++n) count[n] = static_cast<unsigned char>(faces >> (8 * n));
      errno = 0;
      // Offset 80 is just behind the header, where the constructor put the zero; the last seek
      // leaves the stream at the end of the file again.
      if (std::fseek(output_, 80, SEEK_SET) != 0 || std::fwrite(count, 1, 4, output_) != 4 ||
          std::fseek(output_, 0, SEEK_END) != 0) {
        Fail(ErrnoReason("write failed"));
      }
      break;
    }
    case MeshFormat::Ply:
      // For PLY nothing has gone to main_ yet, so the header comes first in the file although it
      // is written last.
      main_->Text(
          "ply\nformat binary_little_endian 1.0\ncomment isoshade surface mesh\nelement vertex ");
      main_->Unsigned(vertices_);
      main_->Text(
          "\nproperty float x\nproperty float y\nproperty float z\n"
          "property float nx\nproperty float ny\nproperty float nz\n"
          "element face ");
      main_->Unsigned(faces_);
      main_->Text("\nproperty list uchar int vertex_indices\nend_header\n");
      // The order must match the elements declared in the header: vertices, then faces.
      second_->CopyTo(*main_);
      third_->CopyTo(*main_);
      break;
    case MeshFormat::Obj:
      second_->CopyTo(*main_);
      third_->CopyTo(*main_);
      break;
  }
  // CopyTo returns nothing: a read error stays in the spooled part and a write error in main_, so
  // all of them are asked.
  for (const Part* part : {main_.get(), second_.get(), third_.get()}) {
    if (part != nullptr && !part->Error().empty()) Fail(part->Error());
  }
  if (failure_.empty()) {
    // The end of the last copied part may still be in main_'s buffer.
    main_->Flush();
    if (!main_->Error().empty()) Fail(main_->Error());
  }
  errno = 0;
  // The output stays open for the caller; flushing it here lets a full disk show up in the
  // returned reason.
  if (failure_.empty() && std::fflush(output_) != 0) Fail(ErrnoReason("write failed"));
  return failure_;
}

}  // namespace isoshade
