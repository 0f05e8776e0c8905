/*
 * Fits the three typed bounds to the picture's shape, then derives the fourth from their texts.
 */
#include "app/fit_window_fields.h"

#include "app/fit_window.h"
#include "app/set_y2.h"

namespace isoshade {

void FitWindowFields(PanelFields& fields, int width, int height, ViewState& view) {
  Window2D window;
  if (width != height && ReadWindowCorner(fields.EditX1, fields.EditX2, fields.EditY1, window)) {
    window = FitSquareWindow(window.X1, window.X2, window.Y1, width, height);
    fields.EditX1 = BoundText(window.X1);
    fields.EditX2 = BoundText(window.X2);
    fields.EditY1 = BoundText(window.Y1);
  }
  // Runs for square pictures and unreadable bounds too, and after the rewriting, because it reads
  // the new texts.
  fields.EditY2 = SetY2(view, fields.EditX1, fields.EditX2, fields.EditY1, width, height);
}

}  // namespace isoshade
