/*
 * Ties each PanelField value to its string in PanelFields and to its control's name through one
 * constant table. The name lookup and both text accessors go through that table, so callers can
 * loop over fields instead of naming members. The defaults and the letter lookup stand apart from
 * it.
 */
#include "app/panel_fields.h"

#include <array>

namespace isoshade {

namespace {

// Text is a pointer to member, not to a string: one constant table thus serves any PanelFields
// record, const or not.
struct FieldEntry {
  std::string PanelFields::*Text;
  std::string_view Name;
};

// Indexed by PanelField.
constexpr std::array<FieldEntry, kPanelFieldCount> kFields = {{
    {&PanelFields::EditRov, "EditRov"},
    {&PanelFields::EditX1, "EditX1"},
    {&PanelFields::EditX2, "EditX2"},
    {&PanelFields::EditY1, "EditY1"},
    {&PanelFields::EditY2, "EditY2"},
    {&PanelFields::EditDefX1, "EditDefX1"},
    {&PanelFields::EditDefX2, "EditDefX2"},
    {&PanelFields::EditDefY1, "EditDefY1"},
    {&PanelFields::EditDefY2, "EditDefY2"},
    {&PanelFields::EditDefZ1, "EditDefZ1"},
    {&PanelFields::EditDefZ2, "EditDefZ2"},
    {&PanelFields::EditNodalPoints, "EditNodalPoints"},
    {&PanelFields::EditAlfa, "EditAlfa"},
    {&PanelFields::EditBeta, "EditBeta"},
    {&PanelFields::EditAlfaLight, "EditAlfaLight"},
    {&PanelFields::EditBetaLight, "EditBetaLight"},
    {&PanelFields::EditD, "EditD"},
    {&PanelFields::EditParamK, "EditParamK"},
    {&PanelFields::EditParamN, "EditParamN"},
    {&PanelFields::EditParamR, "EditParamR"},
    {&PanelFields::EditParamS, "EditParamS"},
    {&PanelFields::EditParamT, "EditParamT"},
}};

// The index is not checked, so the rows must keep the enumeration's order; a swapped pair would
// read and write the wrong fields.
const FieldEntry& Entry(PanelField field) { return kFields[static_cast<std::size_t>(field)]; }

}  // namespace

PanelFields DefaultPanelFields() {
  PanelFields fields;
  fields.EditRov = kDefaultFormula;
  fields.EditX1 = "-1.5";
  fields.EditX2 = "1.5";
  fields.EditY1 = "-1.5";
  fields.EditY2 = "1.5";
  fields.EditDefX1 = "-1.1";
  fields.EditDefX2 = "1.1";
  fields.EditDefY1 = "-1.1";
  fields.EditDefY2 = "1.1";
  fields.EditDefZ1 = "-1.1";
  fields.EditDefZ2 = "1.1";
  fields.EditNodalPoints = "25";
  fields.EditAlfa = "60";
  fields.EditBeta = "25";
  fields.EditAlfaLight = "30";
  fields.EditBetaLight = "30";
  fields.EditD = "15";
  // The parameters' texts and ranges start as PanelFields gives them: "0",
  // and -1 to 1.
  return fields;
}

std::string_view PanelFieldName(PanelField field) { return Entry(field).Name; }

// The reference points into the caller's record and is valid no longer than that record.
const std::string& FieldText(const PanelFields& fields, PanelField field) {
  return fields.*Entry(field).Text;
}

std::string& FieldText(PanelFields& fields, PanelField field) { return fields.*Entry(field).Text; }

int ParameterOfLetter(std::string_view text) {
  // Also turns away empty text, before text[0] is read.
  if (text.size() != 1) return -1;
  // Folds ASCII lower case alone: 'r' becomes 'R', which the loop finds at index 2.
  const char letter =
      text[0] >= 'a' && text[0] <= 'z' ? static_cast<char>(text[0] - 'a' + 'A') : text[0];
  for (int p = 0; p < kParameterCount; ++p) {
    if (kParameterLetters[static_cast<std::size_t>(p)][0] == letter) return p;
  }
  return -1;
}

}  // namespace isoshade
