// In: the sampled grid and its three counts. Out: the store holds triangles
// 1..TriangleCount (grid-unit vertices, gradient normals) in drawing order:
// cube by cube, x fastest, then y, then z; each cube's triangles in row order.
#pragma once

#include "surface/triangle_store.h"
#include "surface/value_grid.h"

namespace isoshade {

// Stores exactly what ExtractTrianglesReference stores, faster: a first
// pass finds the cubes that emit triangles a whole column at a time and
// counts each layer's triangles, so every layer knows its first triangle
// number; a second pass emits them, working out each corner gradient and
// edge vertex once per cube. On a large grid both passes share the layers
// with the helper thread. Allocates nothing unless the store must grow.
void ExtractTriangles(const ValueGrid& grid, TriangleStore& store);

}  // namespace isoshade
