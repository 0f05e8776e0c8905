#include "app/scene_link.h"

#include <cstdio>
#include <vector>

#include "app/read_rgb.h"
#include "app/scene_keys.h"
#include "app/utf8_text.h"
#include "app/write_scene.h"

namespace isoshade {

namespace {

bool IsKept(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("-._~*+(),!:@/").find(c) != std::string_view::npos;
}

std::string Encoded(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (IsKept(c)) {
      out += c;
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X",
                    static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += escape;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The value of one pair: a text encoded, a colour or a flag as it reads.
std::string ValueText(const SceneKey& key, Scene& scene) {
  const std::string text = SceneValueText(key, scene);
  return IsTextKind(key.Kind) ? Encoded(text) : text;
}

std::string PairFault(int pair, const std::string& reason) {
  return "link:" + std::to_string(pair) + ": " + reason;
}

// The file name a gallery scene's messages name: "torus.toml".
std::string GalleryFileName(std::string_view name) { return std::string(name) + ".toml"; }

bool IsWindowKey(const SceneKey* key) {
  for (const PanelField field :
       {PanelField::EditX1, PanelField::EditX2, PanelField::EditY1, PanelField::EditY2}) {
    if (key == SceneKeyForField(field)) return true;
  }
  return false;
}

std::string TooLong(std::size_t size) {
  return "link: too long (" + std::to_string(size) + " bytes; at most " +
         std::to_string(kMaxSceneFileBytes) + ")";
}

// What the pairs of a fragment become: one line of a scene file each.
struct PairLines {
  std::string Text;
  bool Window = false;             // some pair gives part of the 2-D window
  std::vector<std::string> Given;  // the keys of the pairs
};

// Appends the pairs of `fragment` to `lines`, numbered from pair + 1, so
// that a line's number in the scene file is its pair's and the scene
// file's rules and messages hold for the link. "" or the first fault.
std::string ReadPairs(std::string_view fragment, int pair, PairLines& lines) {
  std::string& text = lines.Text;
  while (!fragment.empty()) {
    ++pair;
    const std::size_t end = fragment.find('&');
    const std::string_view item = fragment.substr(0, end);
    fragment = end == std::string_view::npos ? std::string_view() : fragment.substr(end + 1);
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      return PairFault(pair, "'" + Encoded(item) + "' is no key=value pair");
    }
    const std::string_view key = item.substr(0, equals);
    bool keyOk = !key.empty() && key.front() != '.' && key.back() != '.' &&
                 key.find("..") == std::string_view::npos;
    for (const char c : key) {
      keyOk = keyOk && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.');
    }
    if (!keyOk) return PairFault(pair, "'" + Encoded(key) + "' is not a scene key");
    if (key == "format") return PairFault(pair, "key 'format' is not part of a link");
    std::string value;
    const std::string_view encoded = item.substr(equals + 1);
    for (std::size_t i = 0; i < encoded.size(); ++i) {
      if (encoded[i] != '%') {
        value += encoded[i];
        continue;
      }
      const int high = i + 1 < encoded.size() ? HexDigit(encoded[i + 1]) : -1;
      const int low = i + 2 < encoded.size() ? HexDigit(encoded[i + 2]) : -1;
      if (high < 0 || low < 0) {
        return PairFault(
            pair, "key '" + std::string(key) + "': '%' is not followed by two hexadecimal digits");
      }
      value += static_cast<char>(high * 16 + low);
      i += 2;
    }
    if (!IsUtf8(value) || value.find('\0') != std::string::npos) {
      return PairFault(pair, "key '" + std::string(key) + "': the value is not UTF-8 text");
    }
    // The key's kind decides how its value is written: a text that reads
    // "true" stays a text. An unknown key is left to the scene file's rules.
    const SceneKey* known = nullptr;
    for (const SceneKey& k : SceneKeys()) {
      if (SceneKeyPath(k) == key) known = &k;
    }
    const SceneValueKind kind = known != nullptr ? known->Kind : SceneValueKind::Text;
    lines.Window = lines.Window || (known != nullptr && IsWindowKey(known));
    lines.Given.emplace_back(key);
    text.append(key).append(" = ");
    std::string numbers;
    if (kind == SceneValueKind::Flag && (value == "true" || value == "false")) {
      text += value;
    } else if (known != nullptr && known->Numbers != SceneNumbers::None &&
               TomlNumbers(value, known->Numbers, numbers)) {
      // A list of numbers as the scene file writes it.
      text += numbers;
    } else if (Rgb color; kind == SceneValueKind::Color && ReadRgb(value, color)) {
      // The numbers as read: TOML takes no leading zeros.
      text += TomlColor(color);
    } else if (kind == SceneValueKind::Number || kind == SceneValueKind::NumberPair) {
      text += TomlNumbers(value, kind == SceneValueKind::NumberPair);
    } else {
      text.append("\"").append(EscapedTomlText(value, false)).append("\"");
    }
    text += '\n';
  }
  return {};
}

// A scene's value as a line of a scene file.
std::string ValueLine(const SceneKey& key, Scene& scene) {
  std::string line = SceneKeyPath(key) + " = ";
  switch (key.Kind) {
    case SceneValueKind::Text:
    case SceneValueKind::MultiLineText: {
      // A list of numbers (the clip's) as the scene file writes it.
      std::string numbers;
      if (key.Numbers != SceneNumbers::None && TomlNumbers(key.Text(scene), key.Numbers, numbers)) {
        line += numbers;
      } else {
        line += "\"" + EscapedTomlText(key.Text(scene), false) + "\"";
      }
      break;
    }
    case SceneValueKind::Number:
    case SceneValueKind::NumberPair:
      line += TomlNumbers(key.Text(scene), key.Kind == SceneValueKind::NumberPair);
      break;
    case SceneValueKind::Color:
      line += TomlColor(key.Color(scene));
      break;
    case SceneValueKind::Flag:
      line += key.Flag(scene) ? "true" : "false";
      break;
  }
  return line + '\n';
}

// The link of `scene`: after `out` ("#", or "#scene=NAME") the pairs of
// the keys whose values differ from `base`'s, y2 only where the others
// would not give it; read back by `read` (the reader of its form), so
// that every link given out opens the scene it was made of.
template <typename Read>
std::string DifferencesLink(const Scene& scene, const Scene& base, std::string out,
                            const Read& read, std::string* fault) {
  Scene copy = scene;  // the accessors hand out references into a scene
  Scene baseCopy = base;
  const SceneKey* y2 = SceneKeyForField(PanelField::EditY2);
  auto append = [&](const SceneKey& key) {
    if (out.size() > 1) out += '&';
    out += SceneKeyPath(key);
    out += '=';
    out += ValueText(key, copy);
  };
  for (const SceneKey& key : SceneKeys()) {
    if (key.Written != nullptr && !key.Written(scene) && !key.Written(base)) continue;
    if (IsTextKind(key.Kind) && !IsUtf8(key.Text(copy))) {
      if (fault != nullptr) *fault = "the text of '" + SceneKeyPath(key) + "' is not UTF-8";
      return {};
    }
    if (&key == y2) continue;  // below: only where it does not follow from x1, x2, y1
    if (ValueText(key, copy) == ValueText(key, baseCopy)) continue;
    append(key);
  }
  // The fragment read back, once where it is whole: y2 is written only
  // where x1, x2 and y1 would not give it. Every link given out opens the
  // scene it was made of: one that its reader would refuse (a NUL in a
  // text, more than a scene file may hold) or read as another scene is no
  // link. A field that does not convert is read back with its message, as
  // the scene file gives it.
  Scene back;
  SceneReadResult reread = read(out, back);
  if (!reread.Message.empty() || back.Fields.EditY2 != scene.Fields.EditY2) {
    append(*y2);
    back = Scene();
    reread = read(out, back);
  }
  if (!reread.Message.empty() && !reread.HasField) {
    if (fault != nullptr) *fault = "the link would not open: " + reread.Message;
    return {};
  }
  if (!(back == scene)) {
    if (fault != nullptr) *fault = "the link would open another scene than this one";
    return {};
  }
  return out;
}

}  // namespace

std::string SceneLink(const Scene& scene, std::string* fault) {
  return DifferencesLink(
      scene, Scene(), "#",
      [](std::string_view fragment, Scene& back) { return ReadSceneLink(fragment, back); }, fault);
}

SceneReadResult ReadSceneLink(std::string_view fragment, Scene& scene) {
  SceneReadResult result;
  if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
  if (fragment.size() > kMaxSceneFileBytes) {
    result.Message = TooLong(fragment.size());
    return result;
  }
  PairLines lines;
  result.Message = ReadPairs(fragment, 0, lines);
  if (!result.Message.empty()) return result;
  // A link that leaves the whole 2-D window out keeps the panel's default
  // window, y2 as the panel shows it; one that gives part of it has y2
  // follow as in a scene file.
  if (!lines.Window) {
    lines.Text += SceneKeyPath(*SceneKeyForField(PanelField::EditY2)) + " = \"" +
                  EscapedTomlText(Scene().Fields.EditY2, false) + "\"\n";
  }
  lines.Text += "format = " + std::to_string(kSceneFormat) + "\n";
  return ReadSceneText(lines.Text, "link", scene);
}

bool IsGalleryName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (const char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
  }
  return true;
}

std::string_view GalleryLinkName(std::string_view fragment) {
  if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
  const std::string_view first = fragment.substr(0, fragment.find('&'));
  const std::size_t equals = first.find('=');
  if (equals == std::string_view::npos || first.substr(0, equals) != kGalleryLinkKey) return {};
  return first.substr(equals + 1);
}

std::string GalleryLink(const Scene& scene, std::string_view name, std::string_view galleryText,
                        std::string* fault) {
  if (!IsGalleryName(name)) {
    if (fault != nullptr) *fault = "'" + Encoded(name) + "' is no gallery scene's name";
    return {};
  }
  Scene gallery;
  const SceneReadResult read = ReadSceneText(galleryText, GalleryFileName(name), gallery);
  if (!read.Message.empty() && !read.HasField) {
    if (fault != nullptr) *fault = read.Message;
    return {};
  }
  return DifferencesLink(
      scene, gallery, "#" + std::string(kGalleryLinkKey) + "=" + std::string(name),
      [galleryText](std::string_view fragment, Scene& back) {
        return ReadGalleryLink(fragment, galleryText, back);
      },
      fault);
}

SceneReadResult ReadGalleryLink(std::string_view fragment, std::string_view galleryText,
                                Scene& scene) {
  SceneReadResult result;
  if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
  if (fragment.size() > kMaxSceneFileBytes) {
    result.Message = TooLong(fragment.size());
    return result;
  }
  const std::string_view name = GalleryLinkName(fragment);
  if (!IsGalleryName(name)) {
    result.Message = PairFault(1, "key '" + std::string(kGalleryLinkKey) + "': '" + Encoded(name) +
                                      "' is no gallery scene's name");
    return result;
  }
  Scene gallery;
  const SceneReadResult base = ReadSceneText(galleryText, GalleryFileName(name), gallery);
  if (!base.Message.empty() && !base.HasField) return base;
  // Line 1 stands for the pair scene=NAME, so that the other pairs keep
  // their numbers; the gallery's values follow for the keys no pair gives.
  PairLines lines;
  lines.Text = "# " + std::string(kGalleryLinkKey) + "\n";
  const std::size_t end = fragment.find('&');
  result.Message = ReadPairs(
      end == std::string_view::npos ? std::string_view() : fragment.substr(end + 1), 1, lines);
  if (!result.Message.empty()) return result;
  for (const SceneKey& key : SceneKeys()) {
    if (key.Written != nullptr && !key.Written(gallery)) continue;  // the default
    // y2 follows the link's window unless a pair gives it; x1, x2 and y1
    // not given are the gallery's.
    if (lines.Window && &key == SceneKeyForField(PanelField::EditY2)) continue;
    bool given = false;
    for (const std::string& path : lines.Given) given = given || path == SceneKeyPath(key);
    if (!given) lines.Text += ValueLine(key, gallery);
  }
  lines.Text += "format = " + std::to_string(kSceneFormat) + "\n";
  return ReadSceneText(lines.Text, "link", scene);
}

}  // namespace isoshade
