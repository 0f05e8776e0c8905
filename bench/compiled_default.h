// The default formula compiled, for the benchmarks that time the
// evaluators on it.
#pragma once

#include "formula/compile_postfix.h"
#include "formula/default_formula.h"
#include "formula/postfix_program.h"

namespace isoshade {

inline PostfixProgram CompiledDefault() {
  PostfixProgram program;
  CompilePostfix(kDefaultFormula, program);
  return program;
}

}  // namespace isoshade
