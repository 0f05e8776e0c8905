#include "formula/factorial.h"

namespace isoshade {

std::int32_t Factorial(std::int32_t n) {
  // 13! exceeds 2^31 - 1; 0 is no factorial, so callers can tell it apart,
  // and no multiplication can overflow.
  if (n > kMaxFactorialArgument) return 0;
  std::int32_t result = 1;
  for (std::int32_t factor = 2; factor <= n; ++factor) result *= factor;
  return result;
}

}  // namespace isoshade
