// The gallery's index for the page, made at build time under node:
//
//   gallery-index OUT.json FILE.toml [FILE.toml ...]
//
// writes one JSON array with an object a scene file, in the order given:
// {"file": its file name, "name": ..., "description": ...}, the name and
// the description as the engine's scene reader gives them ("" for a file
// it refuses, which the page then lists by its file name). The page
// fetches this one small file instead of every scene to fill its menu.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "app/read_scene.h"
#include "app/scene.h"

namespace isoshade {
namespace {

// A JSON string of UTF-8 text: quotes, backslashes and control characters
// escaped, every other byte as it is.
void AppendJsonString(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
}

std::string FileName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace
}  // namespace isoshade

int main(int argc, char** argv) {
  using namespace isoshade;
  if (argc < 2) {
    std::fputs("usage: gallery-index OUT.json FILE.toml...\n", stderr);
    return 2;
  }
  std::string json = "[";
  for (int i = 2; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "gallery-index: cannot read %s\n", argv[i]);
      return 1;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    Scene scene;
    const bool read = ReadSceneText(bytes, "gallery", scene).Message.empty();
    json += i > 2 ? ",\n{\"file\": " : "\n{\"file\": ";
    AppendJsonString(FileName(argv[i]), json);
    json += ", \"name\": ";
    AppendJsonString(read ? scene.Name : std::string(), json);
    json += ", \"description\": ";
    AppendJsonString(read ? scene.Description : std::string(), json);
    json += '}';
  }
  json += "\n]\n";
  std::ofstream out(argv[1], std::ios::binary);
  out << json;
  return out ? 0 : 1;
}
