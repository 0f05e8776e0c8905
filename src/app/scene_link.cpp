#include "app/scene_link.h"

#include <cstdio>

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

}  // namespace

std::string SceneLink(const Scene& scene, std::string* fault) {
  Scene copy = scene;  // the accessors hand out references into a scene
  Scene defaults;
  std::string out = "#";
  const SceneKey* y2 = SceneKeyForField(PanelField::EditY2);
  auto append = [&](const SceneKey& key) {
    if (out.size() > 1) out += '&';
    out += SceneKeyPath(key);
    out += '=';
    out += ValueText(key, copy);
  };
  for (const SceneKey& key : SceneKeys()) {
    if (key.Written != nullptr && !key.Written(scene)) continue;
    if (IsTextKind(key.Kind) && !IsUtf8(key.Text(copy))) {
      if (fault != nullptr) *fault = "the text of '" + SceneKeyPath(key) + "' is not UTF-8";
      return {};
    }
    if (&key == y2) continue;  // below: only where it does not follow from x1, x2, y1
    if (ValueText(key, copy) == ValueText(key, defaults)) continue;
    append(key);
  }
  // The fragment read back, once where it is whole: y2 is written only
  // where x1, x2 and y1 would not give it. Every link given out opens the
  // scene it was made of: one that its reader would refuse (a NUL in a
  // text, more than a scene file may hold) or read as another scene is no
  // link. A field that does not convert is read back with its message, as
  // the scene file gives it.
  Scene back;
  SceneReadResult reread = ReadSceneLink(out, back);
  if (!reread.Message.empty() || back.Fields.EditY2 != scene.Fields.EditY2) {
    append(*y2);
    back = Scene();
    reread = ReadSceneLink(out, back);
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

SceneReadResult ReadSceneLink(std::string_view fragment, Scene& scene) {
  SceneReadResult result;
  if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
  if (fragment.size() > kMaxSceneFileBytes) {
    result.Message = "link: too long (" + std::to_string(fragment.size()) + " bytes; at most " +
                     std::to_string(kMaxSceneFileBytes) + ")";
    return result;
  }
  // Each pair becomes one line of a scene file, its line number the pair's,
  // and `format` the line after the last, so that the scene file's rules
  // and messages hold for the link.
  std::string text;
  int pair = 0;
  // A link that leaves the whole 2-D window out keeps the panel's default
  // window, y2 as the panel shows it; one that gives part of it has y2
  // follow as in a scene file.
  bool window = false;
  while (!fragment.empty()) {
    ++pair;
    const std::size_t end = fragment.find('&');
    const std::string_view item = fragment.substr(0, end);
    fragment = end == std::string_view::npos ? std::string_view() : fragment.substr(end + 1);
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
      result.Message = PairFault(pair, "'" + Encoded(item) + "' is no key=value pair");
      return result;
    }
    const std::string_view key = item.substr(0, equals);
    bool keyOk = !key.empty() && key.front() != '.' && key.back() != '.' &&
                 key.find("..") == std::string_view::npos;
    for (const char c : key) {
      keyOk = keyOk && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.');
    }
    if (!keyOk) {
      result.Message = PairFault(pair, "'" + Encoded(key) + "' is not a scene key");
      return result;
    }
    if (key == "format") {
      result.Message = PairFault(pair, "key 'format' is not part of a link");
      return result;
    }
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
        result.Message = PairFault(
            pair, "key '" + std::string(key) + "': '%' is not followed by two hexadecimal digits");
        return result;
      }
      value += static_cast<char>(high * 16 + low);
      i += 2;
    }
    if (!IsUtf8(value) || value.find('\0') != std::string::npos) {
      result.Message =
          PairFault(pair, "key '" + std::string(key) + "': the value is not UTF-8 text");
      return result;
    }
    // The key's kind decides how its value is written: a text that reads
    // "true" stays a text. An unknown key is left to the scene file's rules.
    const SceneKey* known = nullptr;
    for (const SceneKey& k : SceneKeys()) {
      if (SceneKeyPath(k) == key) known = &k;
    }
    const SceneValueKind kind = known != nullptr ? known->Kind : SceneValueKind::Text;
    for (const PanelField field :
         {PanelField::EditX1, PanelField::EditX2, PanelField::EditY1, PanelField::EditY2}) {
      window = window || known == SceneKeyForField(field);
    }
    text.append(key).append(" = ");
    if (kind == SceneValueKind::Flag && (value == "true" || value == "false")) {
      text += value;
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
  if (!window) {
    text += SceneKeyPath(*SceneKeyForField(PanelField::EditY2)) + " = \"" +
            EscapedTomlText(Scene().Fields.EditY2, false) + "\"\n";
  }
  text += "format = " + std::to_string(kSceneFormat) + "\n";
  return ReadSceneText(text, "link", scene);
}

}  // namespace isoshade
