/*
 * Tries three placements in turn, the panel where it is, the panel moved left, then both at the
 * screen's edges, and settles each window's height separately.
 */
#include "gui/window_places.h"

#include <algorithm>

namespace isoshade {

WindowPlaces PlaceWindowsAtStart(const QRect& panelFrame, const QSize& viewFrame,
                                 const QRect& screen) {
  const int both = panelFrame.width() + kWindowGap + viewFrame.width();
  int panelLeft = panelFrame.left();
  int viewLeft = 0;
  // QRect's right() is the last column inside, so right() + 1 is the first one past the screen.
  if (panelLeft + both <= screen.right() + 1) {
    viewLeft = panelLeft + panelFrame.width() + kWindowGap;
  } else if (screen.left() + both <= screen.right() + 1) {
    panelLeft = screen.right() + 1 - both;
    viewLeft = panelLeft + panelFrame.width() + kWindowGap;
  } else {
    panelLeft = screen.left();
    // A view window wider than the screen keeps its left edge visible.
    viewLeft = std::max(screen.left(), screen.right() + 1 - viewFrame.width());
  }
  // Each as high as the form puts it, higher where the screen is too short.
  auto top = [&screen](int wanted, int height) {
    // With rows 0 to 599, a height of 580 and 40 wanted, the top is 20; a height of 700 gives 0,
    // so the caption stays in reach.
    return std::max(screen.top(), std::min(wanted, screen.bottom() + 1 - height));
  };
  return {QPoint(panelLeft, top(panelFrame.top(), panelFrame.height())),
          QPoint(viewLeft, top(kViewWindowTop, viewFrame.height()))};
}

}  // namespace isoshade
