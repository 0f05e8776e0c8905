// In: settings (definition set), the compiled formula, the step in the view
// state. Out: the grid, the counts, the sample point and the first message
// exactly as SampleGrid leaves them, one EvaluatePostfix call per point.
#pragma once

#include <string_view>

#include "base/render_settings.h"
#include "base/view_state.h"
#include "formula/postfix_program.h"
#include "surface/value_grid.h"

namespace isoshade {

// The sampling loops in their plainest form: z, x, y nested, the sample
// point in the view state advanced by the step, each point evaluated on its
// own. SampleGrid is checked against it.
std::string_view SampleGridReference(const RenderSettings& settings, const PostfixProgram& program,
                                     ViewState& state, ValueGrid& grid);

}  // namespace isoshade
