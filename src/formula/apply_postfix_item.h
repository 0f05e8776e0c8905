// In: the code of one operator or function item and its operand values.
// Out: the value the evaluator pushes for that item and "", or the message
// with which the evaluation stops there. The one statement of the
// language's arithmetic, shared by the point and the row evaluators.
#pragma once

#include <cstdint>
#include <string_view>

namespace isoshade {

// '+', '-', '*', '/' and '^' on the left operand a and the right operand b.
std::string_view ApplyBinaryItem(std::uint8_t code, double a, double b, double& result) noexcept;

// The sign change and the twelve functions on the top value x.
std::string_view ApplyUnaryItem(std::uint8_t code, double x, double& result) noexcept;

// a ^ b without the final test for a result beyond the range of a double.
std::string_view ApplyPower(double a, double b, double& result) noexcept;

}  // namespace isoshade
