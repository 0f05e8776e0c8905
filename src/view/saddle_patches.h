// In: the sampled lattice. Out: triangles (grid units, normals as the cube
// pass gives them) covering what the cube pass leaves open where the signs
// of the samples alternate round a lattice face (a saddle); the Depth
// drawing draws them after the store.
#pragma once

#include <vector>

#include "surface/triangle_store.h"
#include "surface/value_grid.h"

namespace isoshade {

// At a saddle face the samples cannot tell whether the two sheets that cut
// it part or cross: the cube pass pairs the four crossings on its sides one
// way or the other in each of the two cubes sharing the face, and where the
// two cubes pair them differently the mesh has a hole the size of the face.
// Such faces lie where F and its gradient nearly vanish together: on a
// double curve (two sheets crossing) or at a singular point. The patches:
//   - every saddle face inside the lattice's outer planes: the
//     quadrilateral through its four crossings (it closes the hole);
//   - every cube whose two opposite faces are saddles (a double curve runs
//     through it, and the pass parts the two sheets into a channel one can
//     see through): the two sheets crossing inside it, each a quadrilateral
//     joining the crossings on corresponding sides of the two faces.
// Depth keeps the nearest. Corners are classified as the cube pass
// classifies them (above zero or not); crossings are EdgeVertex's, so the
// patches meet the stored triangles at their corners. Faces go by their
// lowest corner, z, x, y slowest to fastest, and at each corner the face of
// constant z, of constant x, of constant y, each followed by the crossing
// in the cube it is the low face of. `patches` keeps its capacity.
void FindSaddlePatches(const ValueGrid& grid, std::vector<Triangle>& patches);

}  // namespace isoshade
