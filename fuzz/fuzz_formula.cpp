// Feeds arbitrary bytes as a formula text through the compiler and, when it
// compiles, through the evaluator at a few points; when it does not, through
// the mend a refused formula is offered, which must compile and mark a
// place inside the text. Nothing may crash, read outside its arrays,
// overflow a signed integer or hang.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/formula_fix.h"
#include "base/vector3d.h"
#include "formula/compile_postfix.h"
#include "formula/evaluate_postfix.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace isoshade;
  const std::string_view formula(reinterpret_cast<const char*>(data), size);
  PostfixProgram program;
  if (!CompilePostfix(formula, program).empty()) {
    if (const std::optional<FormulaFix> fix = SuggestFormulaFix(formula)) {
      if (fix->Place > formula.size()) __builtin_trap();
      if (!fix->Formula.empty() && !CompilePostfix(fix->Formula, program).empty()) __builtin_trap();
    }
    return 0;
  }

  struct Point {
    double X, Y, Z;
  };
  constexpr Point kPoints[] = {{0.0, 0.0, 0.0}, {2.0, 3.0, 5.0}, {-1.1, 0.5, 1e-9}};
  const FormulaParameters parameters;
  for (const Point& point : kPoints) {
    const Evaluation result =
        EvaluatePostfix(program, parameters, Vector3D{point.X, point.Y, point.Z});
    // A valid value is always finite: faults end with a message instead.
    if (result.Message.empty() && !std::isfinite(result.Value)) __builtin_trap();
  }
  return 0;
}
