// The texts of the control panel's 17 edit fields, free of any window code.
// In: whatever the panel (or a test, or the command line) holds. Out: the
// texts the settings are read from, the default texts, and field names.
#pragma once

#include <string>
#include <string_view>

#include "formula/default_formula.h"

namespace isoshade {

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
};

inline constexpr int kPanelFieldCount = 17;

// The texts the control panel shows when it opens.
PanelFields DefaultPanelFields();

// The name of a field's edit control, e.g. "EditDefX1".
std::string_view PanelFieldName(PanelField field);

// The text of one field.
const std::string& FieldText(const PanelFields& fields, PanelField field);
std::string& FieldText(PanelFields& fields, PanelField field);

}  // namespace isoshade
