/*
 * Reads the three coordinate texts into a point, compiles the formula, evaluates it there and
 * writes the value; the first stage that fails writes to err and ends the command.
 */
#include "cli/eval_command.h"

#include <ostream>

#include "base/number_text.h"
#include "base/vector3d.h"
#include "cli/decimal_argument.h"
#include "formula/compile_postfix.h"
#include "formula/evaluate_postfix.h"

namespace isoshade::cli {

int RunEval(const EvalOptions& options, std::ostream& out, std::ostream& err) {
  Vector3D point;
  const std::string* texts[] = {&options.X, &options.Y, &options.Z};
  double* targets[] = {&point.X, &point.Y, &point.Z};
  // Coordinates come before the formula, so a call with both wrong returns 2, not 1.
  for (int i = 0; i < 3; ++i) {
    if (!ParseDecimalArgument(*texts[i], *targets[i])) {
      err << "isoshade-cli eval: '" << *texts[i] << "' is not a decimal number\n";
      return 2;
    }
  }

  PostfixProgram program;
  const std::string_view compileMessage = CompilePostfix(options.Formula, program);
  if (!compileMessage.empty()) {
    err << compileMessage << '\n';
    return 1;
  }
  // The parameters are all 0 here.
  const Evaluation result = EvaluatePostfix(program, FormulaParameters{}, point);
  if (!result.Message.empty()) {
    err << result.Message << '\n';
    return 1;
  }
  // 17 significant digits are enough to read the same double back.
  out << GeneralText(result.Value, 17) << '\n';
  return 0;
}

}  // namespace isoshade::cli
