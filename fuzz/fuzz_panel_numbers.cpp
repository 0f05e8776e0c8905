// Feeds arbitrary bytes to the panel-number conversions, both narrowings and
// ReadSettings (the input split into the 17 field texts at '\n'), and checks
// the invariants that hold for every input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/narrow_real48.h"
#include "app/panel_fields.h"
#include "app/parse_integer.h"
#include "app/parse_real.h"
#include "app/read_settings.h"
#include "app/round_extended_to_double.h"
#include "base/messages.h"
#include "base/render_settings.h"
#include "base/view_state.h"

namespace {

using namespace isoshade;

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckPosition(int position, std::size_t length) {
  Require(position >= 0);
  Require(static_cast<std::size_t>(position) <= length + 1);
}

void CheckReal(std::string_view text) {
  const ParsedReal parsed = ParseReal(text);
  CheckPosition(parsed.ErrorPosition, text.size());
  Require(!std::isnan(parsed.Value));
  // A malformed text gives an unsigned whole number.
  if (parsed.ErrorPosition != 0) {
    Require(parsed.Value >= 0.0L && !std::signbit(parsed.Value));
    Require(std::isinf(parsed.Value) || parsed.Value == std::floor(parsed.Value));
  }

  if (const auto held = NarrowToReal48(parsed.Value)) {
    const double magnitude = std::fabs(*held);
    Require(magnitude == 0.0 || (magnitude >= 0x1p-128 && magnitude < 0x1p127));
    int exponent = 0;
    const double scaled = std::ldexp(std::frexp(*held, &exponent), 40);
    Require(scaled == std::floor(scaled));  // at most 40 significant bits
  } else {
    Require(std::fabs(parsed.Value) >= 0x1p127L * (1.0L - 0x1p-41L));
  }

  if (const auto rounded = RoundExtendedToDouble(parsed.Value)) {
    Require(std::isfinite(*rounded));
  } else {
    Require(std::fabs(parsed.Value) > 1e308L);
  }
}

void CheckInteger(std::string_view text) {
  const ParsedInteger parsed = ParseInteger(text);
  CheckPosition(parsed.ErrorPosition, text.size());
  if (parsed.ErrorPosition != 0) Require(parsed.Value >= 0);
}

void CheckReadSettings(std::string_view data) {
  PanelFields fields;
  for (int i = 0; i < kPanelFieldCount; ++i) {
    // Inputs written for the fields before the parameters leave these at "0".
    if (data.empty() && static_cast<PanelField>(i) >= PanelField::EditParamK) break;
    const std::size_t end = data.find('\n');
    FieldText(fields, static_cast<PanelField>(i)) = std::string(data.substr(0, end));
    if (end == std::string_view::npos) {
      data = {};
    } else {
      data.remove_prefix(end + 1);
    }
  }
  RenderSettings settings;
  ViewState view;
  const ReadSettingsResult result = ReadSettings(fields, settings, view);
  Require(settings.Formula == fields.EditRov);
  if (result.Message.empty()) return;
  Require(result.Message == msg::kBadNumber || result.Message == msg::kFloatOverflow);
  Require(result.Field != PanelField::EditRov);
  // Every field after the one that failed is left alone.
  if (result.Field < PanelField::EditD) Require(view.CenterDist == 0.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckReal(text);
  CheckInteger(text);
  CheckReadSettings(text);
  return 0;
}
