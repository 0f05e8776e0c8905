// In: the run's settings (the definition box), the view state as the
// drawing leaves it (eye, mapping onto the picture drawn), the picture
// options (Box, Axes; Smooth as the width of a line) and the picture drawn,
// with the nearness of what each of its pixels shows (the depth buffer's
// scale; 0 where nothing is drawn). Out: the box's twelve edges and the
// axes through the origin with ticks, numbers and letters, drawn over it.
//
// A line is solid where it is at least as near as the surface there and
// dashed where the surface hides it, so a hidden edge still tells where the
// box is without being taken for a visible one. A line is walked pixel by
// pixel on the screen, its nearness interpolated linearly there (as for a
// triangle), after it is cut at the near plane and around the picture.
// Numbers stand beside their ticks where the tick is seen, letters beyond
// the positive end of their axis; both are drawn over everything.
#pragma once

#include <string>

#include "base/picture_options.h"
#include "base/render_settings.h"
#include "base/view_state.h"
#include "raster/bitmap24.h"
#include "raster/depth_buffer.h"

namespace isoshade {

// Below this many pixels a side the numbers and letters would crowd the
// picture: they are left out, the lines stay.
inline constexpr int kMinSideForNumbers = 120;
// About this many ticks along the length of an axis.
inline constexpr int kTicksPerAxis = 5;

inline constexpr Rgb kBoxColor{110, 110, 110};
inline constexpr Rgb kAxisColor{0, 0, 0};

// Whether the numbers and letters are drawn at the picture's size.
bool AxisNumbersFit(const PictureOptions& options);

// The step of 1, 2 or 5 times a power of ten nearest above length / ticks;
// 0 for a length that is not finite and positive.
double NiceStep(double length, int ticks);

// A tick's number with as many decimals as the step needs ("-1.5", "2",
// "0.25"), locale-independent; 1e+06 and the like for steps far from 1.
std::string TickText(double value, double step);

void DrawOverlay(const RenderSettings& settings, const ViewState& view,
                 const PictureOptions& options, Bitmap24& image, const DepthBuffer& nearness);

}  // namespace isoshade
