// Reads the render settings and the view state's window, light, eye
// distance and parameters from the panel's field texts. In: the field texts.
// Out: the settings, twelve view-state fields, and a message naming the
// field that failed.
#pragma once

#include <string_view>

#include "app/panel_fields.h"
#include "base/render_settings.h"
#include "base/view_state.h"

namespace isoshade {

struct ReadSettingsResult {
  std::string_view Message;                // empty when every field was read
  PanelField Field = PanelField::EditRov;  // the field that failed; only set with a message
};

// Reads the fields in PanelField order and stores each value as soon as it is
// converted: EditRov into Formula; the four window bounds into WinX1..WinY2
// and the six definition-set bounds into DefX1..DefZ2, each through the 6-byte
// real; EditNodalPoints into NodalPoints; Alfa and Beta into the settings;
// AlfaLight, BetaLight and D into the view state, rounded to double; then
// the parameters K, N, R, S, T into ParamK..ParamT, rounded to double.
//
// Stops at the first field that is not a well-formed number, with
// msg::kBadNumber, or whose value cannot be held, with msg::kFloatOverflow.
// The fields before it keep their new values; it and those after it keep
// their old ones. No range is checked here.
ReadSettingsResult ReadSettings(const PanelFields& panel, RenderSettings& settings,
                                ViewState& view);

}  // namespace isoshade
