#include "web/run_message_text.h"

#include <cstddef>
#include <optional>

#include "app/formula_fix.h"
#include "app/message_meaning.h"

namespace isoshade::web {

namespace {

// Characters (UTF-8 sequences) in the first `bytes` bytes of text.
int CharactersIn(std::string_view text, std::size_t bytes) {
  int characters = 0;
  for (std::size_t i = 0; i < bytes && i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;
  }
  return characters;
}

}  // namespace

RunMessageText WordRunMessage(std::string_view message, bool hasField, PanelField field,
                              std::string_view formula) {
  RunMessageText text;
  text.Message = std::string(message);
  text.Meaning = std::string(MeaningOf(message));
  // As the desktop program's box: the field when one other than the
  // formula holds the fault, otherwise the place in the formula.
  if (text.Meaning.empty()) return text;
  if (hasField && field != PanelField::EditRov) {
    text.Field = "The field: " + std::string(PanelFieldTitle(field)) + ".";
    return text;
  }
  const std::optional<std::size_t> stop = FormulaStop(formula, message);
  if (!stop) return text;
  text.FormulaStop = CharactersIn(formula, *stop) + 1;
  text.FormulaEndedEarly = *stop >= formula.size();
  if (const std::optional<FormulaFix> fix = SuggestFormulaFix(formula)) {
    text.FixPlace = CharactersIn(formula, fix->Place) + 1;
    text.FixAdvice = fix->Advice;
    text.FixFormula = fix->Formula;
  }
  return text;
}

}  // namespace isoshade::web
