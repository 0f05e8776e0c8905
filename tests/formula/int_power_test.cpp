#include "formula/int_power.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "formula/factorial.h"

namespace isoshade {

namespace {

// The definition: multiply by x |k| times from 1, rounding each product.
double StepByStep(double x, std::int32_t k) {
  double product = 1.0;
  const std::int64_t n = k < 0 ? -static_cast<std::int64_t>(k) : k;
  for (std::int64_t i = 0; i < n; ++i) product *= x;
  return k < 0 ? 1.0 / product : product;
}

bool SameBits(double a, double b) {
  return std::signbit(a) == std::signbit(b) && (a == b || (std::isnan(a) && std::isnan(b)));
}

TEST(IntPower, EqualsRepeatedMultiplicationUpToTheExactBound) {
  const double bases[] = {1.1,  -1.1,  0.7,     -0.7, 3.0,  -2.5, 1.0000001, 0.9999999, 1e-5,
                          -1e5, 1e300, -1e-300, 0.0,  -0.0, 1.0,  -1.0,      2.0,       0.5};
  const std::int32_t exponents[] = {0,    1,    2,    3,    7,  64, 1000, 1023, 1024,  1075,
                                    1076, 3001, 4095, 4096, -1, -2, -3,   -333, -1074, -4096};
  for (double x : bases) {
    for (std::int32_t k : exponents) {
      EXPECT_PRED2(SameBits, IntPower(x, k), StepByStep(x, k)) << x << "^" << k;
    }
  }
}

TEST(IntPower, HugeExponentsFinish) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(IntPower(1.001, kMax), std::numeric_limits<double>::infinity());
  EXPECT_EQ(IntPower(0.999, kMax), 0.0);
  EXPECT_EQ(IntPower(-2.0, kMax), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(IntPower(-1.0, kMax), -1.0);
  EXPECT_EQ(IntPower(-1.0, kMin), 1.0);
  EXPECT_EQ(IntPower(2.0, kMin), 0.0);
  EXPECT_EQ(IntPower(0.5, kMin), std::numeric_limits<double>::infinity());
  EXPECT_PRED2(SameBits, IntPower(-0.0, kMax), -0.0);
  // Beyond the exact bound the product is formed by squaring: close to the
  // true power (each squaring doubles the relative error, as each step of
  // the step-by-step product adds to it), though not bit-identical.
  const double x = 1.0 + 0x1p-20;
  EXPECT_NEAR(IntPower(x, 1 << 20) / std::pow(x, 1 << 20), 1.0, 1e-9);
  EXPECT_NEAR(IntPower(x, -(1 << 20)) * std::pow(x, 1 << 20), 1.0, 1e-9);
}

TEST(Factorial, ExactUpTo12AndNeverOverflows) {
  EXPECT_EQ(Factorial(-5), 1);
  EXPECT_EQ(Factorial(0), 1);
  EXPECT_EQ(Factorial(1), 1);
  EXPECT_EQ(Factorial(5), 120);
  EXPECT_EQ(Factorial(12), 479001600);
  // Results that do not fit 32 bits are 0, which no factorial is.
  EXPECT_EQ(Factorial(13), 0);
  EXPECT_EQ(Factorial(std::numeric_limits<std::int32_t>::max()), 0);
}

}  // namespace
}  // namespace isoshade
