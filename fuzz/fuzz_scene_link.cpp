// Feeds arbitrary bytes to the readers of a page address's fragment, the
// long form and the short form of a gallery scene (#scene=NAME&..., read
// against a gallery file with a parameter, Depth and a description).
// Nothing may crash, hang or read outside its memory; a refused link always
// has a message naming it; a scene that was read makes a link of the same
// form that reads back the same scene, whose colour ([look]) reads or
// names its field.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/color_fields.h"
#include "app/scene_link.h"

namespace {

constexpr std::string_view kGallery = R"toml(format = 1
name = "Torus"
description = """
A tube swept around a circle.
Move k."""
formula = "sqr(x^2+y^2+z^2+k^2-0.25)-4*k^2*(x^2+y^2)"
def_z1 = "-0.6"
def_z2 = "0.6"
x1 = "-1.8"
x2 = "1.8"
y1 = "-1.8"
y2 = "1.8"
color = [230, 140, 40]

[parameters.k]
value = "1"
from = "0.3"
to = "1.1"

[picture]
depth = true
)toml";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace isoshade;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view name = GalleryLinkName(text);
  const bool gallery = !name.empty();
  auto read = [&](std::string_view fragment, Scene& scene) {
    return gallery ? ReadGalleryLink(fragment, kGallery, scene) : ReadSceneLink(fragment, scene);
  };
  Scene scene;
  const SceneReadResult first = read(text, scene);
  if (!first.Message.empty()) {
    if (first.Message.rfind("link", 0) != 0) __builtin_trap();
    if (!first.HasField) return 0;
  }
  const std::string link = gallery ? GalleryLink(scene, name, kGallery) : SceneLink(scene);
  if (link.empty() || link[0] != '#') __builtin_trap();  // every text read is UTF-8
  if (gallery && link.rfind("#scene=" + std::string(name), 0) != 0) __builtin_trap();
  Scene again;
  const SceneReadResult reread = read(link, again);
  if (reread.HasField != first.HasField || reread.Field != first.Field) __builtin_trap();
  if (!(scene == again)) __builtin_trap();
  // The colour's texts read as every shell reads them: an options value or
  // a message naming a field, never a crash.
  ColorOptions color;
  const ReadColorResult colorRead = ReadColorOptions(scene.Picture.Color, color);
  if (!colorRead.Message.empty() && ColorFieldName(colorRead.Field).empty()) __builtin_trap();
  return 0;
}
