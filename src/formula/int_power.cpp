#include "formula/int_power.h"

#include <cmath>

namespace isoshade {
namespace {

// Squares and multiplies: about 2·log2(n) multiplications.
double PowerBySquaring(double x, std::uint32_t n) {
  double result = 1.0;
  double square = x;
  while (n != 0) {
    if ((n & 1u) != 0) result *= square;
    n >>= 1;
    if (n != 0) square *= square;
  }
  return result;
}

}  // namespace

// Powers are defined as repeated multiplication, each product rounded to a
// double, and small powers must stay bit-identical to that. Up to
// kExactPowerFactors factors the loop runs as defined; it stops early once the
// product is 0, infinite or NaN, because every further factor can then only
// flip its sign, which is accounted for. Bases ±1 and ±0 never need the loop.
// Beyond the bound an exponent of up to 2^31 would cost billions of
// multiplications per evaluation, so the product is formed by squaring
// instead: it can differ from the step-by-step product in the last bits, but
// overflow, underflow and the sign come out the same in all practical cases.
double RepeatedProduct(double x, std::uint32_t n) {
  if (n == 0) return 1.0;
  const bool flips = std::signbit(x);  // each factor flips the sign of the product
  const bool odd = (n & 1u) != 0;
  if (x == 1.0 || x == -1.0) return (flips && odd) ? -1.0 : 1.0;
  if (x == 0.0) return (flips && odd) ? -0.0 : 0.0;
  if (n > kExactPowerFactors) return PowerBySquaring(x, n);
  double product = 1.0;
  for (std::uint32_t i = 1; i <= n; ++i) {
    product *= x;
    if (product == 0.0 || !std::isfinite(product)) {
      if (flips && ((n - i) & 1u) != 0) product = -product;
      break;
    }
  }
  return product;
}

double IntPower(double x, std::int32_t k) {
  // |k| in unsigned arithmetic, so that k = -2^31 has a magnitude too.
  const std::uint32_t n =
      k < 0 ? 0u - static_cast<std::uint32_t>(k) : static_cast<std::uint32_t>(k);
  const double product = RepeatedProduct(x, n);
  return k < 0 ? 1.0 / product : product;
}

}  // namespace isoshade
