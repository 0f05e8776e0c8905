// In: the horizontal and vertical angle of the light, degrees.
// Out: dir, the unit direction of the light (its sense does not matter).
#pragma once

#include "base/vector3d.h"

namespace isoshade {

void SetLightDir(Vector3D& dir, double alfaLight, double betaLight);

}  // namespace isoshade
