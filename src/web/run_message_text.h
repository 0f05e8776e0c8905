// How the page words a run's message, as the desktop program's error box
// does: the message exactly as the engine words it, then what it means in
// English, the field that holds the fault, or where reading the formula
// stopped. Plain text lines; the page escapes and lays them out.
#pragma once

#include <string>
#include <string_view>

#include "app/panel_fields.h"

namespace isoshade::web {

struct RunMessageText {
  std::string Message;  // the engine's words ("Chybny vyraz")
  std::string Meaning;  // empty when the message is English already
  std::string Field;    // "The field: x1 of the 2-D Scale." or empty
  // For a refused formula: the 1-based character (not byte) where
  // reading stopped, past the end when the formula ended too early; 0
  // when the message is not about the formula's text.
  int FormulaStop = 0;
  bool FormulaEndedEarly = false;
  // The likely slip (SuggestFormulaFix): the 1-based character it stands
  // at (0: none), what to write, and the mended formula (empty: none).
  int FixPlace = 0;
  std::string FixAdvice;
  std::string FixFormula;
};

// hasField and field as StartResult reports them; formula: EditRov's text.
RunMessageText WordRunMessage(std::string_view message, bool hasField, PanelField field,
                              std::string_view formula);

}  // namespace isoshade::web
