#include "formula/is_whole_expression.h"

#include <cstdint>

#include "formula/walk_postfix.h"

namespace isoshade {

namespace {

// The operand count alone: the walk counts, every step goes on.
struct OperandCount {
  bool Constant(int, double) { return true; }
  bool Coordinate(int, int) { return true; }
  bool Binary(std::uint8_t, int, int) { return true; }
  bool Unary(std::uint8_t, int) { return true; }
};

}  // namespace

bool IsWholeExpression(const PostfixProgram& program) noexcept {
  OperandCount on;
  return WalkPostfix(program, FormulaParameters{}, on) == WalkEnd::One;
}

}  // namespace isoshade
