#include "app/write_scene.h"

#include <cstdio>

#include "app/clip_fields.h"
#include "app/real_text.h"
#include "app/scene_keys.h"
#include "app/utf8_text.h"
#include "io/atomic_file_write.h"

namespace isoshade {

// Escapes a text for a TOML basic string. In a multi-line string a line
// break stays a line break; everything else that TOML does not take as it
// is becomes an escape.
namespace {

// A decimal number as TOML writes one: a sign, digits without a leading
// zero, a fraction and an exponent, each part optional but the digits.
bool IsTomlNumber(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t start = i;
  const std::size_t whole = digits();
  if (whole == 0 || (whole > 1 && text[start] == '0')) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (digits() == 0) return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

// Whether a number key's text is written bare: a TOML number whose value,
// read back (an integer as its digits, a float by ShortestRealText), is
// spelt the same, so the scene keeps the text as typed.
bool WrittenBare(std::string_view text) {
  if (!IsTomlNumber(text)) return false;
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  if (digits.find_first_not_of("0123456789") == std::string_view::npos) {
    return digits.size() <= 18 && text != "-0";
  }
  double value = 0.0;
  const std::string spelled(text);
  return ReadRealText(spelled, value) && ShortestRealText(value) == spelled;
}

}  // namespace

std::string TomlNumbers(const std::string& text, bool pair) {
  // Appended piece by piece, as TomlColor is (GCC 12's false -Wrestrict).
  std::string out;
  const std::size_t comma = text.find(',');
  if (!pair && WrittenBare(text)) return text;
  if (pair && comma != std::string::npos) {
    const std::string_view first = std::string_view(text).substr(0, comma);
    const std::string_view second = std::string_view(text).substr(comma + 1);
    if (WrittenBare(first) && WrittenBare(second)) {
      out.append("[").append(first).append(", ").append(second).append("]");
      return out;
    }
  }
  out.append("\"").append(EscapedTomlText(text, false)).append("\"");
  return out;
}

std::string TomlColor(const Rgb& color) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about the
  // same text built by operator+.
  std::string text = "[";
  text.append(std::to_string(color.Red))
      .append(", ")
      .append(std::to_string(color.Green))
      .append(", ")
      .append(std::to_string(color.Blue))
      .append("]");
  return text;
}

namespace {

// More numbers than any list of the clip holds.
constexpr int kMostListNumbers = 64;

bool AppendList(std::string_view text, std::string& out) {
  double values[kMostListNumbers];
  int count = 0;
  if (!ReadClipNumbers(text, values, kMostListNumbers, count)) return false;
  out += '[';
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ", ";
    // A whole number past int64's digits is written as a float, which
    // TOML reads as the same double.
    std::string number = ClipNumberText(values[i]);
    if (number.find_first_of(".eEin") == std::string::npos && number.size() > 15) number += ".0";
    out += number;
  }
  out += ']';
  return true;
}

}  // namespace

bool TomlNumbers(std::string_view text, SceneNumbers form, std::string& out) {
  if (text.empty()) {
    out += "[]";  // no clip, as the reader takes it
    return true;
  }
  if (form != SceneNumbers::Rows) return AppendList(text, out);
  out += '[';
  bool first = true;
  while (true) {
    const std::size_t end = text.find(';');
    if (!first) out += ", ";
    first = false;
    if (!AppendList(text.substr(0, end), out)) return false;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  out += ']';
  return true;
}

std::string EscapedTomlText(const std::string& text, bool multiLine) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += multiLine ? "\n" : "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(byte));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string SceneText(const Scene& scene, std::string* fault) {
  Scene copy = scene;  // the accessors hand out references into a scene
  std::string out = "format = " + std::to_string(kSceneFormat) + "\n";
  std::string_view table;
  for (const SceneKey& key : SceneKeys()) {
    if (key.Written != nullptr && !key.Written(scene)) continue;
    if (key.Table != table) {
      out.append("\n[").append(key.Table).append("]\n");
      table = key.Table;
    }
    out.append(key.Name).append(" = ");
    switch (key.Kind) {
      case SceneValueKind::Color: {
        out.append(TomlColor(key.Color(copy))).append("\n");
        break;
      }
      case SceneValueKind::Flag:
        out.append(key.Flag(copy) ? "true\n" : "false\n");
        break;
      case SceneValueKind::Number:
      case SceneValueKind::NumberPair: {
        const std::string& text = key.Text(copy);
        if (!IsUtf8(text)) {
          if (fault != nullptr) *fault = "the text of '" + SceneKeyPath(key) + "' is not UTF-8";
          return {};
        }
        out.append(TomlNumbers(text, key.Kind == SceneValueKind::NumberPair)).append("\n");
        break;
      }
      case SceneValueKind::Text:
      case SceneValueKind::MultiLineText: {
        const std::string& text = key.Text(copy);
        if (!IsUtf8(text)) {
          if (fault != nullptr) *fault = "the text of '" + SceneKeyPath(key) + "' is not UTF-8";
          return {};
        }
        if (key.Numbers != SceneNumbers::None) {
          if (!TomlNumbers(text, key.Numbers, out)) {
            if (fault != nullptr) {
              *fault = "the text of '" + SceneKeyPath(key) + "' is not a list of numbers";
            }
            return {};
          }
          out += '\n';
        } else if (key.Kind == SceneValueKind::Text) {
          out.append("\"").append(EscapedTomlText(text, false)).append("\"\n");
        } else {
          // The opening line break is not part of the text; a text ending
          // in a line break puts the closing quotes on a line of their own.
          out.append("\"\"\"\n").append(EscapedTomlText(text, true)).append("\"\"\"\n\n");
        }
        break;
      }
    }
  }
  return out;
}

std::string WriteSceneFile(const Scene& scene, const std::string& path) {
  std::string fault;
  const std::string text = SceneText(scene, &fault);
  if (!fault.empty()) return WriteFailure(path, fault);
  return WriteFileAtomically(path, [&text](std::FILE* stream) -> std::string {
    if (std::fwrite(text.data(), 1, text.size(), stream) != text.size()) return "write failed";
    return {};
  });
}

}  // namespace isoshade
