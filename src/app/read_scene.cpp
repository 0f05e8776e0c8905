#include "app/read_scene.h"

// toml++ is compiled into this file alone (header-only form), without
// exceptions: a parse reports its error as a value.
#define TOML_HEADER_ONLY 1
#define TOML_EXCEPTIONS 0
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/picture_fields.h"
#include "app/read_settings.h"
#include "app/real_text.h"
#include "app/scene_keys.h"
#include "app/set_y2.h"
#include "app/toml_ascii.h"
#include "app/utf8_text.h"
#include "app/write_scene.h"
#include "base/messages.h"
#include "base/view_state.h"
#include "formula/compile_postfix.h"

namespace isoshade {

namespace {

constexpr int kPictureSideForY2 = 500;  // the picture SetY2 keeps the aspect of

std::string_view TypeName(toml::node_type type) {
  switch (type) {
    case toml::node_type::table:
      return "a table";
    case toml::node_type::array:
      return "an array";
    case toml::node_type::string:
      return "a string";
    case toml::node_type::integer:
      return "an integer";
    case toml::node_type::floating_point:
      return "a floating-point number";
    case toml::node_type::boolean:
      return "a boolean";
    case toml::node_type::date:
      return "a date";
    case toml::node_type::time:
      return "a time";
    case toml::node_type::date_time:
      return "a date-time";
    default:
      return "nothing";
  }
}

int LineOf(std::string_view text, std::size_t offset) {
  return 1 + static_cast<int>(std::count(
                 text.begin(),
                 text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size())), '\n'));
}

class Reader {
 public:
  // Keeps a view of the name and a reference to the scene, so both must outlive the Reader.
  Reader(std::string_view fileName, Scene& scene) : fileName_(fileName), scene_(scene) {}

  // "FILE:LINE: what" (no line when line is 0).
  std::string At(int line, std::string_view what) const {
    std::string message(fileName_);
    if (line > 0) message.append(":").append(std::to_string(line));
    message += ": ";
    message += what;
    return message;
  }

  std::string KeyFault(int line, std::string_view path, std::string_view reason) const {
    return At(line, "key '" + std::string(path) + "': " + std::string(reason));
  }

  // Walks a table whose entries lie at `tablePath`; "" when every entry is
  // a known key with a value of its kind.
  std::string ReadTable(const toml::table& table, std::string_view tablePath) {
    // The first fault ends the walk, and values stored before it stay in the scene being filled.
    // That is harmless to the caller because ReadSceneText hands over a local one.
    for (auto&& [key, node] : table) {
      const std::string name(key.str());
      const std::string path = tablePath.empty() ? name : std::string(tablePath) + "." + name;
      const int line = static_cast<int>(key.source().begin.line);
      // Skipped at the root only; a 'format' inside a table is looked up like any other name.
      if (tablePath.empty() && name == "format") continue;  // checked first
      if (const SceneKey* entry = Find(tablePath, name)) {
        std::string fault = ReadValue(*entry, node, path, line);
        if (!fault.empty()) return fault;
        continue;
      }
      // The full dotted path decides whether a name is a table, so a table is accepted only at its
      // proper place. The recursion passes that path on, and messages from inner tables therefore
      // name the whole key.
      if (IsSceneTable(path)) {
        const toml::table* inner = node.as_table();
        if (inner == nullptr) {
          return KeyFault(line, path, "must be a table, not " + std::string(TypeName(node.type())));
        }
        std::string fault = ReadTable(*inner, path);
        if (!fault.empty()) return fault;
        continue;
      }
      return At(line, "unknown key '" + path + "'");
    }
    return {};
  }

  int LineOfField(PanelField field) const { return lines_[static_cast<std::size_t>(field)]; }
  int LineOfClip(ClipField field) const { return clipLines_[static_cast<std::size_t>(field)]; }

 private:
  // The table and the name must both match, since the same name may stand in different tables.
  // Null tells ReadTable to try the name as a table next.
  static const SceneKey* Find(std::string_view table, std::string_view name) {
    for (const SceneKey& key : SceneKeys()) {
      if (key.Table == table && key.Name == name) return &key;
    }
    return nullptr;
  }

  // A number of a list as the clip's texts hold it (ShortestRealText).
  static bool NumberText(const toml::node* node, std::string& out) {
    if (node == nullptr) return false;
    if (const toml::value<std::int64_t>* whole = node->as_integer()) {
      out += ClipNumberText(static_cast<double>(whole->get()));
      return true;
    }
    if (const toml::value<double>* real = node->as_floating_point()) {
      out += ClipNumberText(real->get());
      return true;
    }
    return false;
  }

  // An empty list (allowEmpty: the whole value, `[]`) is no clip, as an
  // empty text is: a link that takes a gallery scene's clip away says so.
  static bool ListText(const toml::node* node, std::string& out, bool allowEmpty = false) {
    const toml::array* array = node != nullptr ? node->as_array() : nullptr;
    if (array == nullptr) return false;
    if (array->empty()) return allowEmpty;
    for (std::size_t i = 0; i < array->size(); ++i) {
      if (i > 0) out += ',';
      if (!NumberText(array->get(i), out)) return false;
    }
    return true;
  }

  std::string ReadNumbers(const SceneKey& key, const toml::node& node, std::string_view path,
                          int line) {
    std::string text;
    bool good = true;
    if (key.Numbers == SceneNumbers::List) {
      good = ListText(&node, text, true);
    } else {
      const toml::array* rows = node.as_array();
      good = rows != nullptr;
      for (std::size_t i = 0; good && i < rows->size(); ++i) {
        if (i > 0) text += ';';
        good = ListText(rows->get(i), text);
      }
    }
    if (!good) {
      return KeyFault(line, path,
                      key.Numbers == SceneNumbers::List
                          ? "must be an array of numbers, such as [0, 0, 0, 1]"
                          : "must be an array of arrays of numbers, such as [[1, 0, 0, 0]]");
    }
    key.Text(scene_) = text;
    return {};
  }

  void NoteClipLine(std::string_view path, int line) {
    for (const ClipField field :
         {ClipField::Sphere, ClipField::Box, ClipField::Planes, ClipField::Formula}) {
      if (ClipSceneKey(field) == path) clipLines_[static_cast<std::size_t>(field)] = line;
    }
  }

  std::string ReadValue(const SceneKey& key, const toml::node& node, std::string_view path,
                        int line) {
    NoteClipLine(path, line);
    if (key.Numbers != SceneNumbers::None) return ReadNumbers(key, node, path, line);
    if (key.Kind == SceneValueKind::Color) {
      const toml::array* array = node.as_array();
      std::array<std::uint8_t, 3> channels{};
      bool good = array != nullptr && array->size() == 3;
      for (std::size_t i = 0; good && i < 3; ++i) {
        const toml::value<std::int64_t>* channel = array->get(i)->as_integer();
        good = channel != nullptr && channel->get() >= 0 && channel->get() <= 255;
        if (good) channels[i] = static_cast<std::uint8_t>(channel->get());
      }
      if (!good) {
        std::string found = array == nullptr ? std::string(TypeName(node.type())) : "another array";
        return KeyFault(line, path,
                        "must be [R, G, B], three integers from 0 to 255, not " + found);
      }
      key.Color(scene_) = Rgb{channels[0], channels[1], channels[2]};
      return {};
    }
    if (key.Kind == SceneValueKind::Flag) {
      const toml::value<bool>* flag = node.as_boolean();
      if (flag == nullptr) {
        return KeyFault(
            line, path,
            "must be true or false (without quotes), not " + std::string(TypeName(node.type())));
      }
      key.Flag(scene_) = flag->get();
      return {};
    }
    if (key.Kind == SceneValueKind::Number || key.Kind == SceneValueKind::NumberPair) {
      return ReadNumberOrPair(key, node, path, line);
    }
    const toml::value<std::string>* text = node.as_string();
    if (text == nullptr) {
      return KeyFault(line, path,
                      "must be a string in quotes (the text as typed), not " +
                          std::string(TypeName(node.type())));
    }
    // A slider's range is only read when the slider moves: a text there
    // that no range field reads (such as "nan") is refused now, by its key.
    double end = 0.0;
    if (key.Table.starts_with("parameters.") && (key.Name == "from" || key.Name == "to") &&
        !ReadRealText(text->get(), end)) {
      return KeyFault(
          line, path,
          "'" + EscapedTomlText(text->get(), false) + "': " + std::string(msg::kBadNumber));
    }
    key.Text(scene_) = text->get();
    if (key.Field) lines_[static_cast<std::size_t>(*key.Field)] = line;
    return {};
  }

  // A number as its text (40 as "40", 2.5 as "2.5"), false for a value
  // that is no number.
  static bool NumberText(const toml::node& node, std::string& text) {
    if (const toml::value<std::int64_t>* whole = node.as_integer()) {
      text = std::to_string(whole->get());
      return true;
    }
    if (const toml::value<double>* real = node.as_floating_point()) {
      text = ShortestRealText(real->get());
      return true;
    }
    return false;
  }

  // A number key: a number or a pair of numbers kept as "a,b", or a quoted
  // string kept as typed (for the run to read or refuse).
  std::string ReadNumberOrPair(const SceneKey& key, const toml::node& node, std::string_view path,
                               int line) {
    if (const toml::value<std::string>* text = node.as_string()) {
      key.Text(scene_) = text->get();
      return {};
    }
    std::string value;
    if (key.Kind == SceneValueKind::Number) {
      if (!NumberText(node, value)) {
        return KeyFault(line, path, "must be a number, not " + std::string(TypeName(node.type())));
      }
      key.Text(scene_) = value;
      return {};
    }
    const toml::array* array = node.as_array();
    std::string first;
    std::string second;
    if (array == nullptr || array->size() != 2 || !NumberText(*array->get(0), first) ||
        !NumberText(*array->get(1), second)) {
      std::string found = array == nullptr ? std::string(TypeName(node.type())) : "another array";
      return KeyFault(line, path, "must be [ALFA, BETA], two numbers in degrees, not " + found);
    }
    key.Text(scene_) = first + "," + second;
    return {};
  }

  std::string_view fileName_;
  Scene& scene_;
  std::array<int, kPanelFieldCount> lines_{};  // 0: not in the file
  std::array<int, 4> clipLines_{};             // by ClipField
};

// The parser names a key given twice garbled when the second is quoted
// ('"vavalue" ' for "value"): the key is named as the line spells it, its
// quotes dropped. Any other description is kept as it is.
std::string RepeatedKeyNamed(std::string_view description, std::string_view text, int line) {
  constexpr std::string_view kRedefine = "cannot redefine existing ";
  const std::size_t at = description.find(kRedefine);
  if (at == std::string_view::npos || line < 1) return std::string(description);
  std::size_t begin = 0;
  for (int n = 1; n < line && begin != std::string_view::npos; ++n) {
    begin = text.find('\n', begin);
    if (begin != std::string_view::npos) ++begin;
  }
  if (begin == std::string_view::npos) return std::string(description);
  std::string_view spelled = text.substr(begin, text.find('\n', begin) - begin);
  const std::size_t equals = spelled.find('=');
  if (equals == std::string_view::npos) return std::string(description);
  spelled = spelled.substr(0, equals);
  while (!spelled.empty() && (spelled.front() == ' ' || spelled.front() == '\t')) {
    spelled.remove_prefix(1);
  }
  while (!spelled.empty() && (spelled.back() == ' ' || spelled.back() == '\t')) {
    spelled.remove_suffix(1);
  }
  if (spelled.size() >= 2 && (spelled.front() == '"' || spelled.front() == '\'') &&
      spelled.back() == spelled.front()) {
    spelled = spelled.substr(1, spelled.size() - 2);
  }
  const std::size_t kindEnd = description.find(' ', at + kRedefine.size());
  if (kindEnd == std::string_view::npos) return std::string(description);
  return std::string(description.substr(0, kindEnd + 1)) + "'" + std::string(spelled) + "'";
}

}  // namespace

SceneReadResult ReadSceneText(std::string_view text, std::string_view fileName, Scene& scene) {
  Scene read;
  Reader reader(fileName, read);
  SceneReadResult result;
  if (text.size() > kMaxSceneFileBytes) {
    result.Message =
        reader.At(0, "too large for a scene file (" + std::to_string(text.size()) +
                         " bytes; at most " + std::to_string(kMaxSceneFileBytes) + ")");
    return result;
  }
  // Binary data would otherwise reach the user as a parser's complaint
  // about some odd character.
  std::size_t bad = text.find('\0');
  if (bad != std::string_view::npos || !IsUtf8(text, &bad)) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[bad]));
    result.Message = reader.At(LineOf(text, bad),
                               std::string("not a text file: byte ") + byte + " is not UTF-8 text");
    return result;
  }

  const AsciiText ascii = ToAscii(text);
  if (!ascii.Message.empty()) {
    result.Message =
        reader.At(LineOf(text, ascii.Index), "not a TOML file: " + std::string(ascii.Message));
    return result;
  }

  toml::parse_result parsed = toml::parse(ascii.Text, std::string_view(fileName));
  if (!parsed) {
    const toml::parse_error& error = parsed.error();
    const int line = static_cast<int>(error.source().begin.line);
    result.Message = reader.At(
        line, "not a TOML file: " + RepeatedKeyNamed(error.description(), ascii.Text, line));
    return result;
  }
  const toml::table& root = parsed.table();

  const toml::node* format = root.get("format");
  if (format == nullptr) {
    result.Message = reader.At(1, "key 'format' is missing; a scene file begins with format = " +
                                      std::to_string(kSceneFormat));
    return result;
  }
  const int formatLine = static_cast<int>(format->source().begin.line);
  const toml::value<std::int64_t>* formatNumber = format->as_integer();
  if (formatNumber == nullptr || formatNumber->get() < 1) {
    result.Message = reader.KeyFault(formatLine, "format",
                                     "must be the integer " + std::to_string(kSceneFormat));
    return result;
  }
  if (formatNumber->get() > kSceneFormat) {
    result.Message = reader.KeyFault(formatLine, "format",
                                     "format " + std::to_string(formatNumber->get()) +
                                         " comes from a later isoshade; this one reads format " +
                                         std::to_string(kSceneFormat));
    return result;
  }

  result.Message = reader.ReadTable(root, "");
  if (!result.Message.empty()) return result;

  // The clip region as a run reads it: a text of it refused by its key.
  ClipRegion clip;
  const ReadClipResult clipRead = ReadClipRegion(read.Picture.Clip, clip);
  if (!clipRead.Message.empty()) {
    const ClipField field = clipRead.Field;
    result.Message =
        reader.KeyFault(reader.LineOfClip(field), ClipSceneKey(field),
                        "'" + EscapedTomlText(ClipFieldText(read.Picture.Clip, field), false) +
                            "': " + std::string(clipRead.Message));
    return result;
  }

  // A y2 left out follows from x1, x2 and y1, as the panel keeps it: for
  // the picture's size when the scene's Size reads, else for 500 x 500.
  PanelFields& fields = read.Fields;
  if (reader.LineOfField(PanelField::EditY2) == 0) {
    PictureOptions picture;
    picture.Width = kPictureSideForY2;
    picture.Height = kPictureSideForY2;
    ReadPictureOptions(read.Picture, picture);
    ViewState scratch;
    fields.EditY2 =
        SetY2(scratch, fields.EditX1, fields.EditX2, fields.EditY1, picture.Width, picture.Height);
  }

  // The fields as Start converts them, the formula as Start compiles it.
  RenderSettings settings;
  ViewState view;
  const ReadSettingsResult converted = ReadSettings(fields, settings, view);
  std::string_view fieldMessage = converted.Message;
  PanelField field = converted.Field;
  if (fieldMessage.empty()) {
    PostfixProgram program;
    fieldMessage = CompilePostfix(fields.EditRov, program);
    field = PanelField::EditRov;
  }
  scene = std::move(read);
  if (!fieldMessage.empty()) {
    const SceneKey* key = SceneKeyForField(field);
    result.HasField = true;
    result.Field = field;
    result.FieldMessage = fieldMessage;
    result.Message =
        // A field no key holds yet keeps its default text, which converts;
        // should one fail all the same, it is named as the panel names it.
        reader.KeyFault(reader.LineOfField(field),
                        key != nullptr ? SceneKeyPath(*key) : std::string(PanelFieldName(field)),
                        // Quoted as the file spells it: a line break or a NUL
                        // shows as its escape, and the message stays one line.
                        "'" + EscapedTomlText(FieldText(scene.Fields, field), false) +
                            "': " + std::string(fieldMessage));
  }
  return result;
}

SceneReadResult ReadSceneFile(const std::string& path, Scene& scene) {
  SceneReadResult result;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    result.Message = path + ": cannot open the file";
    return result;
  }
  // One byte more than a scene may have tells a file that is too large
  // without reading all of it.
  std::string text(kMaxSceneFileBytes + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Reaching the end before the buffer is full is the normal case and sets eofbit and failbit, so
  // only badbit is taken as a read error. The number of bytes really read comes from gcount.
  if (file.bad()) {
    result.Message = path + ": cannot read the file";
    return result;
  }
  text.resize(static_cast<std::size_t>(file.gcount()));
  // Only the extra byte can make the size exceed the limit, so the true size is unknown and the
  // message says 'more than'.
  if (text.size() > kMaxSceneFileBytes) {
    result.Message = path + ": too large for a scene file (more than " +
                     std::to_string(kMaxSceneFileBytes) + " bytes)";
    return result;
  }
  return ReadSceneText(text, path, scene);
}

}  // namespace isoshade
