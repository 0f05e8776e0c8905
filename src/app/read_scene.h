// Reads a scene file (TOML). In: the file, or its text and a name for the
// messages. Out: the scene, or one message naming the file, the line and
// the key of the first fault.
//
// A scene file begins with `format = 1` and may hold every key of
// scene_keys.h once; a key that is left out takes the panel's default text
// (a missing y2 follows from x1, x2 and y1 as the panel computes it for the
// scene's picture size). Each field's text goes through the very
// conversions Start applies, so a scene draws exactly the picture its
// fields draw when typed. The picture options' texts (Ambient, Size,
// Smooth) are kept as written and read where a run reads them
// (ReadPictureOptions), as the panel's are; the parameters' range ends are
// texts the sliders read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/panel_fields.h"
#include "app/scene.h"

namespace isoshade {

// Larger files are refused before they are parsed; a scene is a few hundred
// bytes, a long formula and description a few thousand.
inline constexpr std::size_t kMaxSceneFileBytes = 1 << 20;

struct SceneReadResult {
  // "" when the scene was read; otherwise "FILE:LINE: key 'KEY': reason"
  // (or "FILE: reason" where no line applies).
  std::string Message;
  // Set with a message when the file is a well-formed scene but a field's
  // text does not convert as the panel converts it: the scene was read all
  // the same, and FieldMessage is the panel's message for Field.
  bool HasField = false;
  PanelField Field = PanelField::EditRov;
  std::string_view FieldMessage;
};

// On a fault of the file itself (not TOML, binary, too large, an unknown
// key, a value of the wrong type, a missing or later format) `scene` is
// left as it was.
SceneReadResult ReadSceneText(std::string_view text, std::string_view fileName, Scene& scene);

SceneReadResult ReadSceneFile(const std::string& path, Scene& scene);

}  // namespace isoshade
