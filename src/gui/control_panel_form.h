// Where the control panel's rows stand: the form's own controls, then the
// group "Parameters", then the picture options' group. Shared by the form
// (control_panel_form.cpp) and the parameter group (control_panel.cpp).
#pragma once

#include "app/panel_fields.h"

namespace isoshade {

// The form's outer size is 364 x 363 with a 4-pixel frame and a 19-pixel
// caption bar; the controls are placed in the client area inside them.
inline constexpr int kPanelClientWidth = 356;
inline constexpr int kFormClientHeight = 336;  // the form's own controls end here
// The group "Parameters": a title row, then one row per parameter.
inline constexpr int kParameterTitleTop = kFormClientHeight - 12;
inline constexpr int kParameterRowTop = kParameterTitleTop + 28;
inline constexpr int kParameterRowHeight = 26;
inline constexpr int kPanelClientHeight =
    kParameterRowTop + kParameterCount * kParameterRowHeight + 4;
// The picture options' group below the parameters: two rows and its heading.
inline constexpr int kPictureGroupHeight = 112;  // three rows, and Clip… and Look…

}  // namespace isoshade
