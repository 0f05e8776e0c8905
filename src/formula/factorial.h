// In: a 32-bit integer n. Out: n! as a 32-bit integer (1 for n <= 1), or 0
// for n above kMaxFactorialArgument, whose factorial does not fit.
#pragma once

#include <cstdint>

namespace isoshade {

inline constexpr std::int32_t kMaxFactorialArgument = 12;  // 12! = 479001600

std::int32_t Factorial(std::int32_t n);

}  // namespace isoshade
