// In: horizontal angle alfa, vertical angle beta (degrees), eye distance d.
// Out: view.Eye, view.ViewNormal and view.ScreenBasis (picture axes U, V).
#pragma once

#include "base/view_state.h"

namespace isoshade {

// Places the eye at d * (cos a*cos b, sin a*cos b, sin b) and sets up the
// picture plane through the origin perpendicular to the eye's direction,
// with U = (-sin a, cos a, 0) horizontal and V the direction of +z within
// the plane, so that U x V = ViewNormal: the picture is never mirrored.
// Nothing else of the view state is touched. Every angle, also a non-finite
// one, gives an answer without a fault.
void SetViewFrame(ViewState& view, double alfa, double beta, double d);

}  // namespace isoshade
