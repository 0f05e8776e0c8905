// In: settings (definition set), the compiled formula, the step in the view
// state. Out: F at every lattice point of the block in the grid, the three
// counts, and the first evaluation or settings message (empty when fine).
#pragma once

#include <string_view>

#include "base/render_settings.h"
#include "base/view_state.h"
#include "formula/postfix_program.h"
#include "surface/value_grid.h"

namespace isoshade {

// Leaves exactly what SampleGridReference leaves (values, counts, sample
// point, message), faster: whole rows through the row evaluator, with the
// rows where some point fails evaluated point by point to find the first
// failure; and, for a large grid whose program cannot fail anywhere in the
// box, the layers shared between two threads.
std::string_view SampleGrid(const RenderSettings& settings, const PostfixProgram& program,
                            ViewState& state, ValueGrid& grid);

}  // namespace isoshade
