// The texts of the control panel's edit fields, free of any window code.
// In: whatever the panel (or a test, or the command line) holds. Out: the
// texts the settings are read from, the default texts, and field names.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "formula/default_formula.h"

namespace isoshade {

// The two ends of a parameter's slider, as typed ("-1" and "1" by default).
struct ParameterRangeTexts {
  std::string From = "-1";
  std::string To = "1";

  friend bool operator==(const ParameterRangeTexts&, const ParameterRangeTexts&) = default;
};

struct PanelFields {
  std::string EditRov;  // the formula, left side of F(x,y,z)=0
  std::string EditX1;   // 2-D window
  std::string EditX2;
  std::string EditY1;
  std::string EditY2;
  std::string EditDefX1;  // definition set
  std::string EditDefX2;
  std::string EditDefY1;
  std::string EditDefY2;
  std::string EditDefZ1;
  std::string EditDefZ2;
  std::string EditNodalPoints;  // grid points along the widest axis
  std::string EditAlfa;         // viewing angles, degrees
  std::string EditBeta;
  std::string EditAlfaLight;  // light angles, degrees
  std::string EditBetaLight;
  std::string EditD;  // distance of the eye from the origin

  // Values of the formula's parameters K, N, R, S, T. They start as "0"
  // even in a record filled field by field, so such a record reads as the
  // panel did before it had them.
  std::string EditParamK = "0";
  std::string EditParamN = "0";
  std::string EditParamR = "0";
  std::string EditParamS = "0";
  std::string EditParamT = "0";

  // The slider ranges of the five parameters, in the order K, N, R, S, T.
  // Only the sliders and the animation use them; the settings do not.
  std::array<ParameterRangeTexts, 5> ParamRanges;

  friend bool operator==(const PanelFields&, const PanelFields&) = default;
};

// The fields in the order in which the settings are read from them.
enum class PanelField {
  EditRov,
  EditX1,
  EditX2,
  EditY1,
  EditY2,
  EditDefX1,
  EditDefX2,
  EditDefY1,
  EditDefY2,
  EditDefZ1,
  EditDefZ2,
  EditNodalPoints,
  EditAlfa,
  EditBeta,
  EditAlfaLight,
  EditBetaLight,
  EditD,
  EditParamK,
  EditParamN,
  EditParamR,
  EditParamS,
  EditParamT,
};

inline constexpr int kPanelFieldCount = 22;

// The parameter fields in the order of the formula's letters K, N, R, S, T.
inline constexpr int kParameterCount = 5;
inline constexpr std::array<PanelField, kParameterCount> kParameterFields = {
    PanelField::EditParamK, PanelField::EditParamN, PanelField::EditParamR, PanelField::EditParamS,
    PanelField::EditParamT};
// The formula's letters of those fields, as the panel labels them.
inline constexpr std::array<const char*, kParameterCount> kParameterLetters = {"K", "N", "R", "S",
                                                                               "T"};

// The index into kParameterFields of a parameter named by its letter, in
// either case ("k" or "K"); -1 for any other text.
int ParameterOfLetter(std::string_view text);

// The texts the control panel shows when it opens.
PanelFields DefaultPanelFields();

// The name of a field's edit control, e.g. "EditDefX1".
std::string_view PanelFieldName(PanelField field);

// The text of one field.
const std::string& FieldText(const PanelFields& fields, PanelField field);
std::string& FieldText(PanelFields& fields, PanelField field);

}  // namespace isoshade
