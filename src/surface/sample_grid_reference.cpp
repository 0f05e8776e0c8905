#include "surface/sample_grid_reference.h"

#include "formula/evaluate_postfix.h"
#include "formula/variables.h"
#include "surface/grid_limits.h"

namespace isoshade {

std::string_view SampleGridReference(const RenderSettings& settings, const PostfixProgram& program,
                                     ViewState& state, ValueGrid& grid) {
  if (const std::string_view refusal = CheckGridSettings(settings); !refusal.empty()) {
    return refusal;
  }
  // Count the points with the step actually in the view state before
  // writing anything, so no step can push the loops past the grid.
  const int nx = CountAxisPoints(settings.DefX1, settings.DefX2, state.StepX);
  const int ny = CountAxisPoints(settings.DefY1, settings.DefY2, state.StepY);
  const int nz = CountAxisPoints(settings.DefZ1, settings.DefZ2, state.StepZ);
  for (const int n : {nx, ny, nz}) {
    if (n < 2 || n > kGridMaxPoints) return msg::kBadDefinitionSet;
  }

  // z outermost, then x, then y, following the grid's [z][x][y] layout. The
  // coordinates are accumulated by adding the step, never recomputed from
  // the index: the last point of an axis is taken exactly when the
  // accumulated coordinate does not exceed the bound, which is how the
  // counts above were taken.
  const FormulaParameters parameters = variable::ParametersOf(state);
  state.SampleZ = settings.DefZ1;
  for (int k = 0; k < nz; ++k) {
    state.SampleX = settings.DefX1;
    for (int i = 0; i < nx; ++i) {
      state.SampleY = settings.DefY1;
      for (int j = 0; j < ny; ++j) {
        const Evaluation evaluation =
            EvaluatePostfix(program, parameters, {state.SampleX, state.SampleY, state.SampleZ});
        grid.At(k, i, j) = evaluation.Value;
        // The counts keep their previous values when sampling stops here.
        if (!evaluation.Message.empty()) return evaluation.Message;
        state.SampleY = state.SampleY + state.StepY;
      }
      state.SampleX = state.SampleX + state.StepX;
    }
    state.SampleZ = state.SampleZ + state.StepZ;
  }

  grid.GridCountX = static_cast<std::uint8_t>(nx - 2);
  grid.GridCountY = static_cast<std::uint8_t>(ny - 2);
  grid.GridCountZ = static_cast<std::uint8_t>(nz - 2);
  return {};
}

}  // namespace isoshade
