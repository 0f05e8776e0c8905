// A small scene for the exact view's tests: the view state as a run leaves
// it before the drawing (window mapping, view frame, light, colour), the
// run's box and a compiled formula, and a cleared picture.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/picture_options.h"
#include "base/render_settings.h"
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
  view.SurfaceRed = 70;
  view.SurfaceGreen = 130;
  view.SurfaceBlue = 240;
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

}  // namespace isoshade::testing
