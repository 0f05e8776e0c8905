/*
 * Computes angles in degrees and returns them as short texts.
 */
#include "app/turn_by_drag.h"

#include "app/real_text.h"

namespace isoshade {

DragAngles TurnByDrag(double pressAlfa, double pressBeta, int dx, int dy) {
  constexpr double kTolerance = 1e-9;
  return {ShortestRealNear(pressAlfa - kDegreesPerPixel * dx, kTolerance),
          ShortestRealNear(pressBeta + kDegreesPerPixel * dy, kTolerance)};
}

std::string TurnedAlfa(double alfa) {
  alfa += kTurnStep;
  // One subtraction is enough for alfa below 718: 359 gives 361, then 1.
  if (alfa >= 360.0) alfa -= 360.0;
  return ShortestRealNear(alfa, 1e-9);
}

}  // namespace isoshade
