// Feeds arbitrary bytes to the scene file reader. Nothing may crash, hang or
// read outside its memory; a refused file always has a message naming it;
// a scene that was read is written again and must read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/read_scene.h"
#include "app/write_scene.h"

namespace {

bool Same(const isoshade::Scene& a, const isoshade::Scene& b) {
  using namespace isoshade;
  if (a.Name != b.Name || a.Description != b.Description || !(a.Color == b.Color)) return false;
  for (int i = 0; i < kPanelFieldCount; ++i) {
    const auto field = static_cast<PanelField>(i);
    if (FieldText(a.Fields, field) != FieldText(b.Fields, field)) return false;
  }
  for (int p = 0; p < kParameterCount; ++p) {
    const ParameterRangeTexts& ra = a.Fields.ParamRanges[static_cast<std::size_t>(p)];
    const ParameterRangeTexts& rb = b.Fields.ParamRanges[static_cast<std::size_t>(p)];
    if (ra.From != rb.From || ra.To != rb.To) return false;
  }
  const PictureFields& pa = a.Picture;
  const PictureFields& pb = b.Picture;
  return pa.Depth == pb.Depth && pa.TwoSided == pb.TwoSided && pa.BackColor == pb.BackColor &&
         pa.Ambient == pb.Ambient && pa.Size == pb.Size && pa.Smooth == pb.Smooth;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace isoshade;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Scene scene;
  const SceneReadResult read = ReadSceneText(text, "fuzz.toml", scene);
  if (!read.Message.empty()) {
    if (read.Message.rfind("fuzz.toml", 0) != 0) __builtin_trap();
    if (!read.HasField) return 0;
  }
  // Read (a malformed field is still read): writing and reading again gives
  // the same scene and the same verdict on its fields.
  const std::string written = SceneText(scene);
  if (written.empty()) __builtin_trap();  // every text read is UTF-8
  Scene again;
  const SceneReadResult reread = ReadSceneText(written, "fuzz.toml", again);
  if (reread.HasField != read.HasField || reread.Field != read.Field) __builtin_trap();
  if (!Same(scene, again)) __builtin_trap();
  return 0;
}
