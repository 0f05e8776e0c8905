// The 2-D window's fields fitted to the picture when no upper y bound is
// given: what `render`, `scene` and `link` write and draw for a size, and
// what the panel and the page show after a change of Size from a square.
// In: the fields and the picture's size. Out: EditX1, EditX2, EditY1 and
// EditY2 rewritten, and the view's window set as SetY2 sets it.
#pragma once

#include "app/panel_fields.h"
#include "base/view_state.h"

namespace isoshade {

// A picture that is not square takes the square window x1..x2 from y1
// widened or heightened about its centre (FitSquareWindow), its bounds
// written by BoundText; bounds that do not read are left as they are, for
// the run to report. Then y2 follows from the others (SetY2).
void FitWindowFields(PanelFields& fields, int width, int height, ViewState& view);

}  // namespace isoshade
