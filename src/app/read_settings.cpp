/*
 * Turns the panel's texts into numbers and stores them in the caller's settings and view state.
 * The real fields are listed in three tables, each row pairing a field with its kind of conversion
 * and the address its value goes to. ReadReals walks a table and hands each row to ReadReal, which
 * parses, converts and stores. The first failure comes back as a message with its field and ends
 * the whole read, so the order of the tables and of their rows is the order in which errors are
 * reported.
 */
#include "app/read_settings.h"

#include <iterator>
#include <optional>

#include "app/narrow_real48.h"
#include "app/parse_integer.h"
#include "app/parse_real.h"
#include "app/round_extended_to_double.h"
#include "base/messages.h"

namespace isoshade {

namespace {

// How a real field is held: the bounds pass through the 6-byte real, the
// angles and the distance are plain doubles.
enum class RealKind { Bound, Double };

// Target points into the caller's settings or view state, so a row is only good for the length of
// the ReadSettings call.
struct RealField {
  PanelField Field;
  RealKind Kind;
  double* Target;
};

// Converts one real field and stores it; a message when it cannot.
std::string_view ReadReal(const PanelFields& panel, const RealField& real) {
  const ParsedReal parsed = ParseReal(FieldText(panel, real.Field));
  // A malformed number would otherwise slip through as whatever digits it
  // began with ('1,5' as 1, '-3x' as 3); the user is told instead.
  if (parsed.ErrorPosition != 0) return msg::kBadNumber;
  const std::optional<double> held = real.Kind == RealKind::Bound
                                         ? NarrowToReal48(parsed.Value)
                                         : RoundExtendedToDouble(parsed.Value);
  // Tested before the store, so a value that cannot be held leaves the target as it was.
  if (!held) return msg::kFloatOverflow;
  *real.Target = *held;
  return {};
}

// An empty optional means every row was stored; a result means the walk stopped at its field and
// the later rows were not touched.
std::optional<ReadSettingsResult> ReadReals(const PanelFields& panel, const RealField* begin,
                                            const RealField* end) {
  for (const RealField* real = begin; real != end; ++real) {
    const std::string_view message = ReadReal(panel, *real);
    if (!message.empty()) return ReadSettingsResult{message, real->Field};
  }
  return std::nullopt;
}

}  // namespace

ReadSettingsResult ReadSettings(const PanelFields& panel, RenderSettings& settings,
                                ViewState& view) {
  // The formula is taken over as text, so this step cannot fail, and it stays replaced even when a
  // later field is refused.
  settings.Formula = panel.EditRov;

  // With both EditX1 and EditDefZ2 malformed, the message names EditX1, whose row comes first.
  const RealField bounds[] = {
      {PanelField::EditX1, RealKind::Bound, &view.WinX1},
      {PanelField::EditX2, RealKind::Bound, &view.WinX2},
      {PanelField::EditY1, RealKind::Bound, &view.WinY1},
      {PanelField::EditY2, RealKind::Bound, &view.WinY2},
      {PanelField::EditDefX1, RealKind::Bound, &settings.DefX1},
      {PanelField::EditDefX2, RealKind::Bound, &settings.DefX2},
      {PanelField::EditDefY1, RealKind::Bound, &settings.DefY1},
      {PanelField::EditDefY2, RealKind::Bound, &settings.DefY2},
      {PanelField::EditDefZ1, RealKind::Bound, &settings.DefZ1},
      {PanelField::EditDefZ2, RealKind::Bound, &settings.DefZ2},
  };
  if (auto failed = ReadReals(panel, std::begin(bounds), std::end(bounds))) return *failed;

  // Read between the two tables to keep the field order: a malformed count leaves the new bounds
  // stored and the angles old.
  const ParsedInteger nodalPoints = ParseInteger(panel.EditNodalPoints);
  if (nodalPoints.ErrorPosition != 0) return {msg::kBadNumber, PanelField::EditNodalPoints};
  settings.NodalPoints = nodalPoints.Value;

  const RealField anglesAndDistance[] = {
      {PanelField::EditAlfa, RealKind::Double, &settings.Alfa},
      {PanelField::EditBeta, RealKind::Double, &settings.Beta},
      {PanelField::EditAlfaLight, RealKind::Double, &view.AlfaLight},
      {PanelField::EditBetaLight, RealKind::Double, &view.BetaLight},
      {PanelField::EditD, RealKind::Double, &view.CenterDist},
  };
  if (auto failed = ReadReals(panel, std::begin(anglesAndDistance), std::end(anglesAndDistance)))
    return *failed;

  // The formula's parameters, read as the angles are.
  const RealField parameters[] = {
      {PanelField::EditParamK, RealKind::Double, &view.ParamK},
      {PanelField::EditParamN, RealKind::Double, &view.ParamN},
      {PanelField::EditParamR, RealKind::Double, &view.ParamR},
      {PanelField::EditParamS, RealKind::Double, &view.ParamS},
      {PanelField::EditParamT, RealKind::Double, &view.ParamT},
  };
  if (auto failed = ReadReals(panel, std::begin(parameters), std::end(parameters))) return *failed;

  // The empty Message is the sign of success; Field then holds its default and names no failure.
  return {};
}

}  // namespace isoshade
