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
};

struct SceneKey {
  std::string_view Table;  // "" for the top level, else the [table] it sits in
  std::string_view Name;   // the key within its table
  SceneValueKind Kind;
  std::string& (*Text)(Scene&);  // for Text and MultiLineText
  Rgb& (*Color)(Scene&);         // for Color
  // The panel field the text goes to, when it is one: its malformed text is
  // reported with the panel's message for the field.
  std::optional<PanelField> Field;
  // Whether the writer writes the key; null for always.
  bool (*Written)(const Scene&) = nullptr;
  bool& (*Flag)(Scene&) = nullptr;  // for Flag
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

// The key of a look field, e.g. "look.contours" for LookField::Contours.
std::string LookSceneKey(LookField field);

// The key's value in a scene as one line of text: a text as it is, a
// colour as "R,G,B", a check box as "true" or "false".
std::string SceneValueText(const SceneKey& key, Scene& scene);

}  // namespace isoshade
