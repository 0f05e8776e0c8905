// In: the two corners P and Q of one cube edge (in table order) and the
// sampled grid. Out: the point where F crosses zero on the edge (grid units)
// and the gradient there, blended from the corner gradients (not normalised).
#pragma once

#include "base/vector3d.h"
#include "surface/cube_corner.h"
#include "surface/value_grid.h"

namespace isoshade {

void EdgeVertex(CubeCorner P, CubeCorner Q, Vector3D& vertex, Vector3D& normal,
                const ValueGrid& grid);

}  // namespace isoshade
