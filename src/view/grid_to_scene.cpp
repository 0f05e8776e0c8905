/*
 * Scales each axis before shifting it, so fractional indices work too: StepX 0.5 and DefX1 -2 take
 * X 3 to -0.5.
 */
#include "view/grid_to_scene.h"

namespace isoshade {

Vector3D GridToScene(const ViewState& view, const RenderSettings& settings,
                     const Vector3D& gridPoint) {
  return Vector3D{view.StepX * gridPoint.X + settings.DefX1,
                  view.StepY * gridPoint.Y + settings.DefY1,
                  view.StepZ * gridPoint.Z + settings.DefZ1};
}

}  // namespace isoshade
