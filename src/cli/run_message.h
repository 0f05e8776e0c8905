// How the command-line tool reports a run's message: the message itself,
// and for a field that could not be read, the option and its text.
#pragma once

#include <string>
#include <string_view>

#include "app/panel_fields.h"

namespace isoshade::cli {

// "Chybne cislo (--def-x1 'abc')" for a field, otherwise the message alone.
std::string DescribeRunMessage(std::string_view message, bool hasField, PanelField field,
                               const PanelFields& fields);

}  // namespace isoshade::cli
