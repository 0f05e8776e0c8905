// Reads a plain decimal number from the command line ("-1.25", "3", "2e-3"),
// independently of the locale. Returns false for anything else, including
// texts that do not name a finite double.
#pragma once

#include <string_view>

namespace isoshade::cli {

bool ParseDecimalArgument(std::string_view text, double& value);

}  // namespace isoshade::cli
