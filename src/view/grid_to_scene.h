// In: a point in grid units (fractional lattice indices); the grid steps of
// the view state and the definition set's lower corner. Out: the scene point.
#pragma once

#include "base/render_settings.h"
#include "base/vector3d.h"
#include "base/view_state.h"

namespace isoshade {

// (StepX*x + DefX1, StepY*y + DefY1, StepZ*z + DefZ1).
Vector3D GridToScene(const ViewState& view, const RenderSettings& settings,
                     const Vector3D& gridPoint);

}  // namespace isoshade
