// Holding parsed reals: the bounds through the 6-byte real (40 significant
// bits, ties away from zero, range 2^-128 to below 2^127), the other reals
// rounded to double (ties to even, overflow beyond the largest double).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include "app/narrow_real48.h"
#include "app/parse_real.h"
#include "app/round_extended_to_double.h"

namespace isoshade {
namespace {

struct NarrowCase {
  const char* What;
  long double Input;
  std::optional<double> Held;  // nothing: overflow
};

void PrintTo(const NarrowCase& c, std::ostream* os) { *os << c.What; }

constexpr long double kUlp40At1 = 0x1p-39L;  // spacing of 40-bit values in [1, 2)

class NarrowToReal48Table : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(NarrowToReal48Table, RoundsAndLimits) {
  const NarrowCase& c = GetParam();
  const std::optional<double> held = NarrowToReal48(c.Input);
  ASSERT_EQ(held.has_value(), c.Held.has_value());
  if (held) {
    EXPECT_EQ(*held, *c.Held);
    EXPECT_FALSE(std::signbit(*held) != std::signbit(*c.Held));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rounding, NarrowToReal48Table,
    ::testing::Values(NarrowCase{"exact 1.5", 1.5L, 1.5}, NarrowCase{"exact -1.5", -1.5L, -1.5},
                      // Halfway between 1 (even) and 1 + ulp: away from zero, not to even.
                      NarrowCase{"tie up", 1.0L + kUlp40At1 / 2, 1.0 + 0x1p-39},
                      NarrowCase{"negative tie", -(1.0L + kUlp40At1 / 2), -(1.0 + 0x1p-39)},
                      NarrowCase{"below tie", 1.0L + kUlp40At1 / 2 - 0x1p-63L, 1.0},
                      NarrowCase{"above tie", 1.0L + kUlp40At1 / 2 + 0x1p-63L, 1.0 + 0x1p-39},
                      // Rounding up carries into the next power of two.
                      NarrowCase{"carry", 2.0L - kUlp40At1 / 4, 2.0}));

INSTANTIATE_TEST_SUITE_P(
    Range, NarrowToReal48Table,
    ::testing::Values(
        NarrowCase{"zero", 0.0L, 0.0}, NarrowCase{"negative zero", -0.0L, 0.0},
        NarrowCase{"smallest", 0x1p-128L, 0x1p-128},
        NarrowCase{"smallest negative", -0x1p-128L, -0x1p-128},
        NarrowCase{"largest below smallest", 0x1p-128L * (1.0L - 0x1p-40L), 0.0},
        NarrowCase{"half smallest", 0x1p-129L, 0.0},
        // Rounded first: this rounds up to the smallest and is kept.
        NarrowCase{"rounds up to smallest", 0x1p-128L * (1.0L - 0x1p-41L), 0x1p-128},
        NarrowCase{"subnormal extended", 0x1p-16440L, 0.0},
        NarrowCase{"largest", 0x1p127L * (1.0L - 0x1p-40L), 0x1p127 * (1.0 - 0x1p-40)},
        NarrowCase{"limit", 0x1p127L, std::nullopt},
        NarrowCase{"negative limit", -0x1p127L, std::nullopt},
        NarrowCase{"rounds up to limit", 0x1p127L * (1.0L - 0x1p-41L), std::nullopt},
        NarrowCase{"infinity", HUGE_VALL, std::nullopt},
        NarrowCase{"nan", std::numeric_limits<long double>::quiet_NaN(), std::nullopt}));

// The bounds as typed: the panel's defaults and the edge values of the range.
struct TypedBound {
  const char* Text;
  std::optional<double> Held;
};

void PrintTo(const TypedBound& c, std::ostream* os) { *os << '\'' << c.Text << '\''; }

class NarrowTypedBound : public ::testing::TestWithParam<TypedBound> {};

TEST_P(NarrowTypedBound, HoldsTheListedValue) {
  const ParsedReal parsed = ParseReal(GetParam().Text);
  ASSERT_EQ(parsed.ErrorPosition, 0);
  EXPECT_EQ(NarrowToReal48(parsed.Value), GetParam().Held);
}

INSTANTIATE_TEST_SUITE_P(Texts, NarrowTypedBound,
                         ::testing::Values(TypedBound{"1.1", 1.1000000000003638},
                                           TypedBound{"-1.1", -1.1000000000003638},
                                           TypedBound{"0.1", 0.10000000000002274},
                                           TypedBound{"1.5", 1.5}, TypedBound{"-1.5", -1.5},
                                           TypedBound{"1e-39", 0.0},
                                           TypedBound{"3e-39", 2.9999999999996433e-39},
                                           TypedBound{"1e38", 9.999999999999182e+37},
                                           TypedBound{"1.7e38", 1.7000000000000157e+38},
                                           // Below 2^127, but rounds up to it.
                                           TypedBound{"1.7014118346046e38", std::nullopt},
                                           TypedBound{"1e39", std::nullopt}));

class RoundExtendedToDoubleTable : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(RoundExtendedToDoubleTable, RoundsToEvenWithinRange) {
  const NarrowCase& c = GetParam();
  EXPECT_EQ(RoundExtendedToDouble(c.Input), c.Held);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundExtendedToDoubleTable,
    ::testing::Values(NarrowCase{"1.1", 1.1L, 1.1}, NarrowCase{"1e39", 1e39L, 1e39},
                      NarrowCase{"tie to even below", 1.0L + 0x1p-53L, 1.0},
                      NarrowCase{"tie to even above", 1.0L + 0x1p-52L + 0x1p-53L, 1.0 + 0x1p-51},
                      NarrowCase{"largest", DBL_MAX, DBL_MAX},
                      // Below the halfway point to 2^1024 a value still rounds to DBL_MAX.
                      NarrowCase{"just below overflow", 0x1p1024L - 0x1p970L - 0x1p960L, DBL_MAX},
                      NarrowCase{"halfway to 2^1024", 0x1p1024L - 0x1p970L, std::nullopt},
                      NarrowCase{"negative halfway", -(0x1p1024L - 0x1p970L), std::nullopt},
                      NarrowCase{"1e400", 1e400L, std::nullopt},
                      NarrowCase{"infinity", HUGE_VALL, std::nullopt},
                      NarrowCase{"nan", std::numeric_limits<long double>::quiet_NaN(),
                                 std::nullopt},
                      NarrowCase{"tiny", 1e-400L, 0.0}));

}  // namespace
}  // namespace isoshade
