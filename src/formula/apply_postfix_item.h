// In: the code of one operator or function item and its operand values.
// Out: the value EvaluatePostfix pushes for that item, or false where it
// would stop with a message (any message: the caller goes back to it).
#pragma once

#include <cstdint>

namespace isoshade {

// '+', '-', '*', '/' and '^' on the left operand a and the right operand b.
bool ApplyBinaryItem(std::uint8_t code, double a, double b, double& result) noexcept;

// The sign change and the twelve functions on the top value x.
bool ApplyUnaryItem(std::uint8_t code, double x, double& result) noexcept;

// a ^ b without the final test for a result beyond the range of a double.
bool ApplyPower(double a, double b, double& result) noexcept;

}  // namespace isoshade
