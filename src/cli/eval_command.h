// isoshade-cli eval FORMULA X Y Z: compiles FORMULA and evaluates it at the
// point (X, Y, Z). Prints the value (%.17g) and returns 0, or prints the
// compiler's or evaluator's message on the error stream and returns 1;
// coordinates that are not plain decimal numbers return 2.
#pragma once

#include <iosfwd>
#include <string>

namespace isoshade::cli {

struct EvalOptions {
  std::string Formula;
  std::string X;
  std::string Y;
  std::string Z;
};

int RunEval(const EvalOptions& options, std::ostream& out, std::ostream& err);

}  // namespace isoshade::cli
