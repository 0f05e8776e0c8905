// Converting the grid-point field to a 32-bit integer: decimal and '$' hex,
// malformed texts, and the refusal of numbers beyond the 32-bit range.
#include "app/parse_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace isoshade {
namespace {

// Runs ParseInteger over tables of texts and checks the number and the position it returns. Each
// row holds a text, the value expected and the 1-based position of the first character that does
// not fit, with 0 for a text read whole. One test body serves the three tables below, so a new
// case needs only a new row.
struct IntegerCase {
  std::string Text;
  std::int32_t Value;
  // When a text ends too early the position is one past its end: "-" gives 2 and the empty text
  // gives 1.
  int ErrorPosition;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row with it; the quotes
// make texts of spaces visible.
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << '\'' << c.Text << '\''; }

class ParseIntegerTable : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIntegerTable, GivesValueAndErrorPosition) {
  const IntegerCase& c = GetParam();
  const ParsedInteger parsed = ParseInteger(c.Text);
  // The value is compared for failed texts too. For "2147483648", 214748364 * 10 + 8 would pass
  // 2147483647, so the value stays at the first nine digits and the position is 10.
  EXPECT_EQ(parsed.Value, c.Value);
  EXPECT_EQ(parsed.ErrorPosition, c.ErrorPosition);
}

// A '$' starts hex digits of either case, so "$19" is 1 * 16 + 9 = 25. Both ends of the 32-bit
// range are accepted.
INSTANTIATE_TEST_SUITE_P(WellFormed, ParseIntegerTable,
                         ::testing::Values(IntegerCase{"25", 25, 0}, IntegerCase{"  7", 7, 0},
                                           IntegerCase{"-4", -4, 0}, IntegerCase{"+4", 4, 0},
                                           IntegerCase{"$19", 25, 0}, IntegerCase{"$fF", 255, 0},
                                           IntegerCase{"0025", 25, 0},
                                           IntegerCase{"2147483647", INT32_MAX, 0},
                                           IntegerCase{"-2147483648", INT32_MIN, 0},
                                           IntegerCase{"$7FFFFFFF", INT32_MAX, 0}));

// Malformed: the digits read before the misfit, without the sign.
INSTANTIATE_TEST_SUITE_P(Malformed, ParseIntegerTable,
                         ::testing::Values(IntegerCase{"", 0, 1}, IntegerCase{"  ", 0, 3},
                                           IntegerCase{"25.5", 25, 3}, IntegerCase{"-4x", 4, 3},
                                           IntegerCase{"7 ", 7, 2}, IntegerCase{"-", 0, 2},
                                           IntegerCase{"$", 0, 2}, IntegerCase{"$-1", 0, 2},
                                           IntegerCase{"-$1", 0, 2}, IntegerCase{"$1g", 1, 3},
                                           IntegerCase{"1e2", 1, 2}, IntegerCase{"0x10", 0, 2},
                                           IntegerCase{"\t5", 0, 1}));

// Beyond the 32-bit range the digit that would overflow is the misfit.
INSTANTIATE_TEST_SUITE_P(OutOfRange, ParseIntegerTable,
                         ::testing::Values(IntegerCase{"2147483648", 214748364, 10},
                                           IntegerCase{"-2147483649", 214748364, 11},
                                           IntegerCase{"99999999999999999999", 999999999, 10},
                                           IntegerCase{"$80000000", 0x8000000, 9},
                                           IntegerCase{"$FFFFFFFFFF", 0xFFFFFFF, 9},
                                           // Magnitude 2^31 only fits with its sign.
                                           IntegerCase{"-2147483648x", 214748364, 11},
                                           IntegerCase{"-21474836484x", 214748364, 11},
                                           IntegerCase{"00000000000000000002147483647", INT32_MAX,
                                                       0}));

}  // namespace
}  // namespace isoshade
