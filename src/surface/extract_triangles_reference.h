// In: the sampled grid and its three counts. Out: the store holding exactly
// the triangles ExtractTriangles stores, found one cube at a time.
#pragma once

#include "surface/triangle_store.h"
#include "surface/value_grid.h"

namespace isoshade {

// The cube pass in its plainest form: every cube's eight corner records,
// its case and EdgeVertex for each vertex of its triangles, the store grown
// whenever it is full. ExtractTriangles is checked against it.
void ExtractTrianglesReference(const ValueGrid& grid, TriangleStore& store);

}  // namespace isoshade
