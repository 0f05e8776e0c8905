// In: the sampled lattice. Out: for every inner lattice face whose four
// corners alternate in sign (a saddle), two triangles covering the
// quadrilateral through its four edge crossings, in grid units with normals
// as the cube pass places them; the Depth drawing draws them after the store.
#pragma once

#include <vector>

#include "surface/triangle_store.h"
#include "surface/value_grid.h"

namespace isoshade {

// At a saddle face the samples cannot tell whether the two sheets that cut
// it part or cross: the cube pass pairs the four crossings one way or the
// other in each of the two cubes sharing the face, and where the two cubes
// pair them differently the mesh has a hole the size of the face. Such
// faces lie where F and its gradient nearly vanish together: on a double
// curve (two sheets crossing) or at a singular point. Covering the
// quadrilateral closes the hole and bridges a crossing the pass has opened
// into two parted sheets; depth keeps the nearest. Faces in the outer
// planes of the lattice are left alone: there the surface is cut by the
// box anyway. Corners are classified as the cube pass classifies them
// (above zero or not); the crossings are EdgeVertex's, so a patch meets the
// stored triangles at their corners. The corners of each quadrilateral go
// round the face; its two triangles share the diagonal from the first
// corner. Faces go by their lowest corner, z, x, y slowest to fastest, and
// at each corner the face of constant z, of constant x, of constant y.
// `patches` keeps its capacity.
void FindSaddlePatches(const ValueGrid& grid, std::vector<Triangle>& patches);

}  // namespace isoshade
