// A scene: everything the control panel holds, as the texts typed into its
// fields (the parameters' values and ranges among them), the picture
// options, the surface colour, a name and a free description. Scene
// files keep scenes between runs of the programs (read_scene.h,
// write_scene.h); the keys of a file are listed in scene_keys.h.
#pragma once

#include <string>

#include "app/panel_fields.h"
#include "app/picture_fields.h"
#include "base/rgb.h"

namespace isoshade {

// The scene file format this program reads and writes.
inline constexpr int kSceneFormat = 1;

struct Scene {
  std::string Name;
  std::string Description;
  PanelFields Fields = DefaultPanelFields();
  Rgb Color{10, 150, 255};  // the surface colour the view window starts with
  PictureFields Picture;    // the Picture group: check boxes, back colour, texts

  // Every text, the colour and the options alike.
  friend bool operator==(const Scene&, const Scene&) = default;
};

}  // namespace isoshade
