// In: a base x and a whole exponent (k, or a factor count n).
// Out: x multiplied by itself |k| times from 1, each product rounded; for
// k < 0 one division 1 / product at the end.
#pragma once

#include <cstdint>

namespace isoshade {

// Up to this many factors the product is formed one multiplication at a time.
inline constexpr std::uint32_t kExactPowerFactors = 4096;

// The product of n factors x, starting from 1.
double RepeatedProduct(double x, std::uint32_t n);

double IntPower(double x, std::int32_t k);

}  // namespace isoshade
