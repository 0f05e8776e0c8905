// Feeds arbitrary bytes to the scene file reader. Nothing may crash, hang or
// read outside its memory; a refused file always has a message naming it;
// a scene that was read is written again and must read back the same, and
// its look ([look]) reads or names the field at fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/color_fields.h"
#include "app/read_scene.h"
#include "app/write_scene.h"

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
  if (!(scene == again)) __builtin_trap();
  // The colour's texts read as every shell reads them: an options value or
  // a message naming a field, never a crash.
  ColorOptions color;
  const ReadColorResult colorRead = ReadColorOptions(scene.Picture.Color, color);
  if (!colorRead.Message.empty() && ColorFieldName(colorRead.Field).empty()) __builtin_trap();
  return 0;
}
