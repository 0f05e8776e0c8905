// In: a scene point P; the eye and ViewNormal of the view state.
// Out: where the line from the eye through P meets the picture plane, or
// nothing when P does not lie in front of the eye.
#pragma once

#include <optional>

#include "base/vector3d.h"
#include "base/view_state.h"

namespace isoshade {

// The picture plane passes through the origin perpendicular to ViewNormal.
// A point at or behind the plane through the eye parallel to the picture
// plane has no image in front of the eye (the projection would divide by
// zero or land mirrored on the far side of the picture), so it yields
// nothing, as does a point whose image is not finite.
std::optional<Vector3D> ProjectCentral(const ViewState& view, const Vector3D& p);

}  // namespace isoshade
