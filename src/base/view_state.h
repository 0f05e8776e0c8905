// The numeric state of the view window: colour, light, eye, picture plane,
// pixel mapping, 2-D window, sample point, grid step and the formula's
// parameters. One instance lives as long as the program (inside the engine
// context); every stage reads and writes its fields directly. All zero at
// creation.
#pragma once

#include "base/rgb.h"
#include "base/vector3d.h"

namespace isoshade {

struct ViewState {
  Rgb Surface;  // the colour of the surface

  double AlfaLight = 0.0;  // degrees
  double BetaLight = 0.0;  // degrees
  Vector3D LightDir;       // unit direction of the light

  double CenterDist = 0.0;  // distance of the eye from the origin
  Vector3D Eye;
  Vector3D ViewNormal;  // unit normal of the picture plane, towards the eye

  double MapScaleX = 0.0;
  double MapScaleY = 0.0;
  double MapOffsetX = 0.0;
  double MapOffsetY = 0.0;

  // Screen axes U and V: for world x, y, z in turn, the U then V component.
  double ScreenBasis[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};

  double WinX1 = 0.0;  // the 2-D window of the picture plane
  double WinX2 = 0.0;
  double WinY1 = 0.0;
  double WinY2 = 0.0;

  double SampleX = 0.0;  // the point at which the formula is evaluated
  double SampleY = 0.0;
  double SampleZ = 0.0;

  double StepX = 0.0;  // grid step, equal along all three axes
  double StepY = 0.0;
  double StepZ = 0.0;

  // Values of the formula variables K, T, R, S, N, read from the panel's
  // parameter fields.
  double ParamK = 0.0;
  double ParamT = 0.0;
  double ParamR = 0.0;
  double ParamS = 0.0;
  double ParamN = 0.0;
};

}  // namespace isoshade
