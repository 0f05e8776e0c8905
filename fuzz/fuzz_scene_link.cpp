// Feeds arbitrary bytes to the reader of a page address's fragment.
// Nothing may crash, hang or read outside its memory; a refused link always
// has a message naming it; a scene that was read makes a link that reads
// back the same scene, whose look ([look]) reads or names its field.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/look_fields.h"
#include "app/scene_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace isoshade;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Scene scene;
  const SceneReadResult read = ReadSceneLink(text, scene);
  if (!read.Message.empty()) {
    if (read.Message.rfind("link", 0) != 0) __builtin_trap();
    if (!read.HasField) return 0;
  }
  const std::string link = SceneLink(scene);
  if (link.empty() || link[0] != '#') __builtin_trap();  // every text read is UTF-8
  Scene again;
  const SceneReadResult reread = ReadSceneLink(link, again);
  if (reread.HasField != read.HasField || reread.Field != read.Field) __builtin_trap();
  if (!(scene == again)) __builtin_trap();
  // The look's texts read as every shell reads them: an options value or
  // a message naming a field, never a crash.
  LookOptions look;
  const ReadLookResult lookRead = ReadLookOptions(scene.Picture.Look, look);
  if (!lookRead.Message.empty() && LookFieldName(lookRead.Field).empty()) __builtin_trap();
  return 0;
}
