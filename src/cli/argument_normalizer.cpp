/*
 * Rewrites an argument list so that values beginning with a dash stay values when options are
 * parsed. One left-to-right pass joins each listed option to its value and puts "--" after the
 * first positional command, copying the rest untouched.
 */
#include "cli/argument_normalizer.h"

#include <algorithm>

namespace isoshade::cli {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool IsHelp(const std::string& arg) { return arg == "-h" || arg == "--help"; }

}  // namespace

std::vector<std::string> NormalizeArguments(const std::vector<std::string>& args,
                                            const std::vector<std::string>& positionalCommands,
                                            const std::vector<std::string>& valueOptions) {
  std::vector<std::string> out;
  if (args.empty()) return out;
  // The first element is copied unexamined, even if it equals a command name.
  out.push_back(args[0]);
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {  // the user already ended the options
      out.insert(out.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      return out;
    }
    if (Contains(positionalCommands, arg)) {
      out.push_back(arg);
      // Help counts only as the very last argument; the size test runs first, keeping args[i + 1]
      // in range.
      const bool onlyHelp = i + 2 == args.size() && IsHelp(args[i + 1]);
      if (!onlyHelp && i + 1 < args.size()) {
        out.push_back("--");
        out.insert(out.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
        return out;
      }
      continue;
    }
    if (Contains(valueOptions, arg) && i + 1 < args.size() && !args[i + 1].empty()) {
      // "--name=VALUE" for a long option, "-nVALUE" for a short one.
      const bool isLong = arg.size() > 2 && arg[1] == '-';
      // So "--from", "-2" becomes "--from=-2", while "-o", "-a" becomes "-o-a".
      out.push_back(arg + (isLong ? "=" : "") + args[i + 1]);
      // Skips the joined value, which could otherwise match a command or "--".
      ++i;
      continue;
    }
    out.push_back(arg);
  }
  return out;
}

}  // namespace isoshade::cli
