// Everything that outlives one run of the Start command: the view state,
// the value grid and the triangle store (and, later, the two images).
// Created once by the program and passed explicitly to every stage, so
// tests can make fresh ones.
#pragma once

#include "app/view_state.h"
#include "surface/triangle_store.h"
#include "surface/value_grid.h"

namespace isoshade {

struct EngineContext {
  ViewState View;
  ValueGrid Grid;
  TriangleStore Store;
};

}  // namespace isoshade
