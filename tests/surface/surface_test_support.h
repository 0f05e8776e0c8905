// Helpers for the surface tests: hand-filled grids and a one-call sampling
// of a formula over a box.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "base/render_settings.h"
#include "base/view_state.h"
#include "formula/compile_postfix.h"
#include "formula/postfix_program.h"
#include "surface/sample_grid.h"
#include "surface/set_grid_step.h"
#include "surface/value_grid.h"

namespace isoshade::test {

// The panel's default bound 1.1 after its narrowing to 40 significant bits.
inline constexpr double kDefaultBound = 1.1000000000003638;

inline RenderSettings BoxSettings(std::string formula, double x1, double x2, double y1, double y2,
                                  double z1, double z2, int points) {
  RenderSettings s;
  s.Formula = std::move(formula);
  s.DefX1 = x1;
  s.DefX2 = x2;
  s.DefY1 = y1;
  s.DefY2 = y2;
  s.DefZ1 = z1;
  s.DefZ2 = z2;
  s.NodalPoints = points;
  return s;
}

inline RenderSettings DefaultBox(std::string formula, int points = 25) {
  return BoxSettings(std::move(formula), -kDefaultBound, kDefaultBound, -kDefaultBound,
                     kDefaultBound, -kDefaultBound, kDefaultBound, points);
}

// Sets the step, compiles and samples, as a run does. Returns the first
// message (compilation or sampling), empty when the grid is filled.
inline std::string_view Sample(const RenderSettings& settings, ViewState& state, ValueGrid& grid) {
  SetGridStep(settings, state);
  PostfixProgram program;
  const std::string_view compiled = CompilePostfix(settings.Formula, program);
  if (!compiled.empty()) return compiled;
  return SampleGrid(settings, program, state, grid);
}

// Fills the block nx x ny x nz at the grid's low corner with f(i, j, k) and
// sets the counts to describe it.
template <typename Function>
void FillBlock(ValueGrid& grid, int nx, int ny, int nz, Function f) {
  for (int k = 0; k < nz; ++k) {
    for (int i = 0; i < nx; ++i) {
      for (int j = 0; j < ny; ++j) grid.At(k, i, j) = f(i, j, k);
    }
  }
  grid.GridCountX = static_cast<std::uint8_t>(nx - 2);
  grid.GridCountY = static_cast<std::uint8_t>(ny - 2);
  grid.GridCountZ = static_cast<std::uint8_t>(nz - 2);
}

}  // namespace isoshade::test
