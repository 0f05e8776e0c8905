/*
 * Puts together the error text for a run, consulting the field and the fields only when hasField
 * is set.
 */
#include "cli/run_message.h"

#include "cli/panel_options.h"

namespace isoshade::cli {

std::string DescribeRunMessage(std::string_view message, bool hasField, PanelField field,
                               const PanelFields& fields) {
  std::string text(message);
  if (hasField) {
    text += " (" + OptionForField(field) + " '" + FieldText(fields, field) + "')";
  }
  return text;
}

}  // namespace isoshade::cli
