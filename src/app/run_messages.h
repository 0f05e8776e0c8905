// Every message a run of the Start command can end with: the compiler's, the
// evaluator's, the arithmetic faults and the grid's. In: a message. Out:
// whether it is one of them, so a check of any run's outcome can tell a
// defined message from anything else.
#pragma once

#include <string_view>

#include "app/messages.h"
#include "surface/grid_limits.h"

namespace isoshade {

inline constexpr std::string_view kRunMessages[] = {
    msg::kBadExpression,       msg::kBadNumber,    msg::kEvalBadExpression,
    msg::kDivisionByZero,      msg::kBadPowerBase, msg::kBadLogArgument,
    msg::kUndefinedTangent,    msg::kNegativeSqrt, msg::kBadArcsin,
    msg::kBadArccos,           msg::kBadFactorial, msg::kFloatOverflow,
    msg::kFloatDivisionByZero, msg::kFloatInvalid, msg::kBadNodalPoints,
    msg::kBadDefinitionSet,
};

inline bool IsRunMessage(std::string_view message) {
  for (const std::string_view defined : kRunMessages) {
    if (message == defined) return true;
  }
  return false;
}

}  // namespace isoshade
