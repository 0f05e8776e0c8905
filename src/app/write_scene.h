// Writes a scene file (TOML). In: a scene. Out: its text, keys in the order
// of scene_keys.h after `format = 1`, each field's text exactly as held; or
// the file itself, whole or not at all (the atomic writer).
#pragma once

#include <string>

#include "app/scene.h"
#include "app/scene_keys.h"

namespace isoshade {

// A text as the inside of a TOML basic string (between the quotes; with
// multiLine, of a multi-line one, where a line break stays a line break).
std::string EscapedTomlText(const std::string& text, bool multiLine);

// A colour as a scene file writes it: "[10, 150, 255]".
std::string TomlColor(const Rgb& color);

// A list of numbers as a scene file writes it (SceneNumbers): "1,0.5" as
// "[1, 0.5]", rows split at ';' as "[[1, 0.5], [2, 3]]", each number as
// ShortestRealText writes the value its piece reads as (ReadRealText).
// An empty text (no clip) is "[]", which reads back as empty. False when
// a piece is no number.
bool TomlNumbers(std::string_view text, SceneNumbers form, std::string& out);

// A number key's text as TOML: "40" as 40, "30,-20" (a pair) as [30, -20],
// anything that TOML would not read as such numbers as a quoted string.
std::string TomlNumbers(const std::string& text, bool pair);

// The file's text. Texts that are not UTF-8 cannot be held by a scene file:
// then the text is empty and *fault (when given) names the key; so is a
// list of numbers with a piece that is no number.
std::string SceneText(const Scene& scene, std::string* fault = nullptr);

// "" on success, otherwise "cannot write 'path': reason"; on failure
// nothing is left under path.
std::string WriteSceneFile(const Scene& scene, const std::string& path);

}  // namespace isoshade
