// In: the sampled grid and its three counts. Out: the store holds triangles
// 1..TriangleCount (grid-unit vertices, gradient normals) in drawing order:
// cube by cube, x fastest, then y, then z; each cube's triangles in row order.
#pragma once

#include "surface/triangle_store.h"
#include "surface/value_grid.h"

namespace isoshade {

void ExtractTriangles(const ValueGrid& grid, TriangleStore& store);

}  // namespace isoshade
