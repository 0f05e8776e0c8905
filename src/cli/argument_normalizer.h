// Rewrites the command line so that texts beginning with "-" (formulas such
// as "-5*(x^2*y...)", negative coordinates and bounds) are always taken as
// values, never as options, without the user having to type "--".
#pragma once

#include <string>
#include <vector>

namespace isoshade::cli {

// Arguments of the positional-only subcommands (eval, compile) are put
// behind a "--" unless the user asks for help; "--opt VALUE" for an option
// that takes a value becomes "--opt=VALUE". argv[0] is kept.
std::vector<std::string> NormalizeArguments(const std::vector<std::string>& args,
                                            const std::vector<std::string>& positionalCommands,
                                            const std::vector<std::string>& valueOptions);

}  // namespace isoshade::cli
