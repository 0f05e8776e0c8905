// The keys of a scene file, one entry each, in the order they are written.
// Reading and writing both walk this table, so a new setting of the panel
// (a parameter and its range, a picture option) is one more entry here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/panel_fields.h"
#include "app/scene.h"
#include "base/rgb.h"

namespace isoshade {

enum class SceneValueKind {
  Text,           // a quoted string: a field's text exactly as typed
  MultiLineText,  // a quoted string written between triple quotes
  Color,          // an array of three integers 0 to 255, [R, G, B]
  Flag,           // true or false: a check box
  // A number written bare (40, 2.5), or an array of two ([30, -20]) kept
  // as "30,-20": a field's text; a text that is no TOML number is written
  // as a quoted string, which is read back the same.
  Number,
  NumberPair,
};

// A text key whose text is a list of numbers, written in a scene file as
// TOML numbers: "X,Y,Z,R" as [X, Y, Z, R] (List), "A,B,C,D;A,B,C,D" as
// [[A, B, C, D], [A, B, C, D]] (Rows). Links and the page hold the text.
enum class SceneNumbers { None, List, Rows };

struct SceneKey {
  std::string_view Table;  // "" for the top level, else the [table] it sits in
  std::string_view Name;   // the key within its table
  SceneValueKind Kind;
  std::string& (*Text)(Scene&);  // for Text, MultiLineText, Number and NumberPair
  Rgb& (*Color)(Scene&);         // for Color
  // The panel field the text goes to, when it is one: its malformed text is
  // reported with the panel's message for the field.
  std::optional<PanelField> Field;
  // Whether the writer writes the key; null for always.
  bool (*Written)(const Scene&) = nullptr;
  bool& (*Flag)(Scene&) = nullptr;            // for Flag
  SceneNumbers Numbers = SceneNumbers::None;  // for Text
};

// Every key a scene file may hold besides `format`, in writing order; the
// entries of one table stand together.
std::span<const SceneKey> SceneKeys();

// The key that holds a panel field, e.g. "def_x1" for EditDefX1.
const SceneKey* SceneKeyForField(PanelField field);

// Whether a scene file may hold the table at path ("parameters",
// "parameters.k"): some key sits in it or in a table within it.
bool IsSceneTable(std::string_view path);

// "def_x1", or "parameters.k.value" for a key inside a table.
std::string SceneKeyPath(const SceneKey& key);

// The key of a colour field, e.g. "look.contours" for ColorField::Contours.
std::string ColorSceneKey(ColorField field);

// The key's value in a scene as one line of text: a text (and a number's)
// as it is, a colour as "R,G,B", a check box as "true" or "false".
std::string SceneValueText(const SceneKey& key, Scene& scene);

// Whether a key's value is a text kept as typed (encoded in a link).
inline bool IsTextKind(SceneValueKind kind) {
  return kind == SceneValueKind::Text || kind == SceneValueKind::MultiLineText ||
         kind == SceneValueKind::Number || kind == SceneValueKind::NumberPair;
}

}  // namespace isoshade
