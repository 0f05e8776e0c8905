// Where the two windows stand at start: the view window beside the control
// panel, never under it. In: the panel's frame where the form puts it, the
// view window's frame size and the screen's free area. Out: the top left
// corners of the two frames.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace isoshade {

// A window's frame (borders and caption bar) is not known before the
// window manager has shown it; placements allow this much on each side
// and this much for the caption, so that real frames do not overlap.
inline constexpr int kFrameAllowance = 8;
inline constexpr int kCaptionAllowance = 30;
// Free pixels between the panel's frame and the view window's.
inline constexpr int kWindowGap = 8;
// The view window's top edge, as the form places it.
inline constexpr int kViewWindowTop = 40;

struct WindowPlaces {
  QPoint Panel;
  QPoint View;
};

// The view window right of the panel, its top at kViewWindowTop; each
// window higher where the screen is too short for it. Where the two do not fit side by
// side from the panel's place, the panel moves left until they do; where
// the screen is narrower than both, the panel stands at its left edge and
// the view window at its right edge, and the panel is shown over the
// narrow strip they share (its Start and Exit stay in reach).
WindowPlaces PlaceWindowsAtStart(const QRect& panelFrame, const QSize& viewFrame,
                                 const QRect& screen);

}  // namespace isoshade
