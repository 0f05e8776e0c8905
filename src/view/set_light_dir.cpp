/*
 * Turns both angles from degrees into the radians AngleDirection takes, and overwrites dir whole.
 */
#include "view/set_light_dir.h"

#include "view/angles.h"

namespace isoshade {

void SetLightDir(Vector3D& dir, double alfaLight, double betaLight) {
  dir = AngleDirection(DegreesToRadians(alfaLight), DegreesToRadians(betaLight));
}

}  // namespace isoshade
