// A scene as the fragment of a page's address, so that a link reproduces
// a picture: "#formula=x%5E2%2By%5E2%2Bz%5E2-1&nodal_points=41". In: a
// scene, or a fragment. Out: the fragment, or the scene with the first
// fault's message.
//
// The fragment is a list of key=value pairs joined by '&', the keys those
// of a scene file (scene_keys.h, a key in a table written with dots:
// "parameters.k.value", "picture.exact"), in the file's order. Only keys
// whose values differ from the panel's defaults are written (y2 only
// where x1, x2 and y1 would not give it). A text is
// written as its UTF-8 bytes, each byte other than a letter, a digit and
// - . _ ~ * + ( ) , ! : @ / as %XX; a colour as R,G,B; a check box as true
// or false.
#pragma once

#include <string>
#include <string_view>

#include "app/read_scene.h"
#include "app/scene.h"

namespace isoshade {

// The fragment, beginning with '#' ("#" alone for the default scene).
// Texts that are not UTF-8 cannot be held: then "" and *fault names the
// key. Nor can what ReadSceneLink would refuse or read as another scene
// (a NUL in a text, a fragment longer than a scene file may be): then ""
// and *fault says why, so every fragment given out opens its scene.
std::string SceneLink(const Scene& scene, std::string* fault = nullptr);

// Reads a fragment (with or without its '#'), every key left out taking
// the panel's default, through the very rules of a scene file
// (ReadSceneText): the same conversions, y2 derived where it is missing,
// and a field whose text does not convert reported with the panel's
// message for it (HasField). Messages name the link and the pair: "link:3:
// key 'def_x1': ...". On a fault of the link itself `scene` is left as it
// was.
SceneReadResult ReadSceneLink(std::string_view fragment, Scene& scene);

// The short form of a gallery scene: "#scene=torus&alfa=30" opens the
// gallery's torus.toml with the pairs after the first taking the place of
// its values. The pairs are those of the long form; a pair of the 2-D
// window has y2 follow as in a scene file, and a short link that gives no
// part of the window keeps the gallery scene's. A gallery scene's name is
// its file's without ".toml": letters a-z, digits, '-' and '_'.
inline constexpr std::string_view kGalleryLinkKey = "scene";

bool IsGalleryName(std::string_view name);

// The gallery name a fragment opens ("torus" for "#scene=torus&alfa=30"),
// as written; "" when its first pair is not scene=NAME (a long form).
std::string_view GalleryLinkName(std::string_view fragment);

// The short form of `scene` against the gallery scene `name` whose file
// holds galleryText: only the values that differ from the file's (the
// name and description too, where they do). "" and *fault as SceneLink,
// also when the name is no gallery name or the file does not read.
std::string GalleryLink(const Scene& scene, std::string_view name, std::string_view galleryText,
                        std::string* fault = nullptr);

// Reads a short form against the text of the gallery file its first pair
// names, with the messages of ReadSceneLink ("link:2: key 'alfa': ...");
// a name that is no gallery name is refused as the first pair's fault, a
// gallery file that does not read with its own message.
SceneReadResult ReadGalleryLink(std::string_view fragment, std::string_view galleryText,
                                Scene& scene);

}  // namespace isoshade
