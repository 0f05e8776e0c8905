// In: the triangle table. Out: for each row and triangle, whether swapping
// its second and third corner winds it counter-clockwise about the side
// where F increases (the side of the cube's corners above zero).
#pragma once

#include "surface/triangle_table.h"

namespace isoshade {

struct FaceTurnTable {
  bool Turned[256][kMaxTrianglesPerCube] = {};
};

// Worked out once, on first use, from the table alone.
const FaceTurnTable& FaceTurns();

}  // namespace isoshade
