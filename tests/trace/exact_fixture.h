// A small scene for the exact view's tests: the view state as a run leaves
// it before the drawing (window mapping, view frame, light, colour), the
// run's box and a compiled formula, and a cleared picture.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/picture_options.h"
#include "base/render_settings.h"
#include "base/rgb.h"
#include "base/view_state.h"
#include "formula/compile_postfix.h"
#include "formula/postfix_program.h"
#include "raster/view_images.h"
#include "view/set_light_dir.h"
#include "view/set_view_frame.h"
#include "view/window_mapping.h"

namespace isoshade::testing {

struct SceneFields {
  std::string Formula;
  double Box = 1.5;  // the definition box [-Box, Box]^3
  double Window = 1.5;
  double Alfa = 60, Beta = 25, Dist = 15;
  int Size = 64;
  double ParamK = 0.0;
};

struct ExactScene {
  RenderSettings Settings;
  ViewState View;
  PostfixProgram Program;
  ViewImages Images;
  PictureOptions Options;
};

inline void SetUpScene(const SceneFields& f, ExactScene& scene) {
  scene.Settings.Formula = f.Formula;
  scene.Settings.DefX1 = scene.Settings.DefY1 = scene.Settings.DefZ1 = -f.Box;
  scene.Settings.DefX2 = scene.Settings.DefY2 = scene.Settings.DefZ2 = f.Box;
  scene.Settings.NodalPoints = 41;
  scene.Settings.Alfa = f.Alfa;
  scene.Settings.Beta = f.Beta;
  ViewState& view = scene.View;
  view = ViewState{};
  view.Surface = Rgb{70, 130, 240};
  view.ParamK = f.ParamK;
  view.CenterDist = f.Dist;
  ASSERT_EQ(CompilePostfix(f.Formula, scene.Program), "");
  SetupImage(scene.Images, f.Size, f.Size);
  SetupMemoryImage(scene.Images, f.Size, f.Size);
  FillBackground(scene.Images, 255, 255, 230);
  ASSERT_EQ(SetWindowMapping(view, -f.Window, f.Window, -f.Window, f.Window, f.Size, f.Size), "");
  SetViewFrame(view, f.Alfa, f.Beta, f.Dist);
  SetLightDir(view.LightDir, 30, 40);
  scene.Options = PictureOptions{};
  scene.Options.Width = scene.Options.Height = f.Size;
}

// A gallery scene's fields as its file gives them.
struct GalleryFields {
  const char* Name;
  const char* Formula;
  double Box[6];     // def_x1, def_x2, def_y1, def_y2, def_z1, def_z2
  double Window[4];  // x1, x2, y1, y2
  double Alfa, Beta, Dist;
  double ParamK;
  Rgb Color;
};

inline void SetUpGalleryScene(const GalleryFields& f, int size, ExactScene& scene) {
  SetUpScene({.Formula = f.Formula,
              .Alfa = f.Alfa,
              .Beta = f.Beta,
              .Dist = f.Dist,
              .Size = size,
              .ParamK = f.ParamK},
             scene);
  scene.Settings.DefX1 = f.Box[0];
  scene.Settings.DefX2 = f.Box[1];
  scene.Settings.DefY1 = f.Box[2];
  scene.Settings.DefY2 = f.Box[3];
  scene.Settings.DefZ1 = f.Box[4];
  scene.Settings.DefZ2 = f.Box[5];
  scene.View.Surface = f.Color;
  ASSERT_EQ(
      SetWindowMapping(scene.View, f.Window[0], f.Window[1], f.Window[2], f.Window[3], size, size),
      "");
}

}  // namespace isoshade::testing
