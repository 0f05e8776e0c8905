// Converting panel texts to extended reals: well-formed values, the values
// and positions of malformed texts, extreme exponents and digit counts, and
// independence from the process locale.
#include "app/parse_real.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace isoshade {
namespace {

struct RealCase {
  std::string Text;
  long double Value;
  int ErrorPosition;
};

void PrintTo(const RealCase& c, std::ostream* os) { *os << '\'' << c.Text << '\''; }

class ParseRealTable : public ::testing::TestWithParam<RealCase> {};

TEST_P(ParseRealTable, GivesValueAndErrorPosition) {
  const RealCase& c = GetParam();
  const ParsedReal parsed = ParseReal(c.Text);
  EXPECT_EQ(parsed.Value, c.Value);
  EXPECT_EQ(std::signbit(parsed.Value), std::signbit(c.Value));
  EXPECT_EQ(parsed.ErrorPosition, c.ErrorPosition);
}

INSTANTIATE_TEST_SUITE_P(WellFormed, ParseRealTable,
                         ::testing::Values(RealCase{"1.1", 1.1L, 0},  // extended, not double, 1.1
                                           RealCase{"-1.5", -1.5L, 0},
                                           RealCase{" 2.5", 2.5L, 0},  // leading spaces skipped
                                           RealCase{"+.5", 0.5L, 0}, RealCase{"5.", 5.0L, 0},
                                           RealCase{"1e2", 100.0L, 0}, RealCase{"1E+2", 100.0L, 0},
                                           RealCase{"25e-1", 2.5L, 0}, RealCase{"5.e1", 50.0L, 0},
                                           RealCase{".", 0.0L, 0},   // no digits: zero
                                           RealCase{"e5", 0.0L, 0},  // exponent without mantissa
                                           RealCase{"-e5", -0.0L, 0}, RealCase{"-0", -0.0L, 0},
                                           // More digits than the significand holds:
                                           // rounded once, correctly.
                                           RealCase{"0.100000000000000000000000000000000001",
                                                    0.100000000000000000000000000000000001L, 0},
                                           RealCase{"3.14159265358979323846264338327950288",
                                                    3.14159265358979323846264338327950288L, 0}));

// A malformed text gives its mantissa digits as one whole number: no point,
// no sign, no exponent.
INSTANTIATE_TEST_SUITE_P(Malformed, ParseRealTable,
                         ::testing::Values(RealCase{"", 0.0L, 1}, RealCase{"   ", 0.0L, 4},
                                           RealCase{"-", 0.0L, 2}, RealCase{"abc", 0.0L, 1},
                                           RealCase{"\t1", 0.0L, 1},    // only spaces are skipped
                                           RealCase{"2.5 ", 25.0L, 4},  // trailing space
                                           RealCase{"12abc", 12.0L, 3}, RealCase{"1.5x", 15.0L, 4},
                                           RealCase{"-3x", 3.0L, 3},  // the sign is lost
                                           RealCase{"1,5", 1.0L, 2},  // no decimal comma
                                           RealCase{"-0,5", 0.0L, 3}, RealCase{"2e", 2.0L, 3},
                                           RealCase{"1e+", 1.0L, 4}, RealCase{"1.5e+x", 15.0L, 6},
                                           RealCase{"1e5x", 1.0L, 4},  // exponent not applied
                                           RealCase{"1.2.3", 12.0L, 4}, RealCase{"--1", 0.0L, 2},
                                           RealCase{std::string("1\0"
                                                                "2",
                                                                3),
                                                    1.0L, 2},  // embedded NUL
                                           RealCase{"123456789012345678901234567890x",
                                                    123456789012345678901234567890.0L, 31}));

INSTANTIATE_TEST_SUITE_P(ExtremeExponents, ParseRealTable,
                         ::testing::Values(RealCase{"1e999999999999", HUGE_VALL, 0},
                                           RealCase{"-1e999999999999999999999", -HUGE_VALL, 0},
                                           RealCase{"1e-999999999999", 0.0L, 0},
                                           RealCase{"0e999999999999", 0.0L, 0},
                                           RealCase{"1e4933", HUGE_VALL, 0},
                                           RealCase{"1e4932", 1e4932L, 0},
                                           RealCase{"1e-4950", 1e-4950L, 0}));  // subnormal

TEST(ParseReal, ManyDigitsAreReadWithoutLimit) {
  // A mantissa with thousands of digits: a well-formed text is still rounded
  // correctly, a malformed one gives an infinite whole number.
  const std::string zeros(5000, '0');
  EXPECT_EQ(ParseReal("0." + zeros + "1e5001").Value, 1.0L);
  EXPECT_EQ(ParseReal(zeros + "7").Value, 7.0L);

  const std::string nines(6000, '9');
  const ParsedReal huge = ParseReal(nines + "x");
  EXPECT_EQ(huge.Value, HUGE_VALL);
  EXPECT_EQ(huge.ErrorPosition, 6001);
  const ParsedReal large = ParseReal(std::string(4000, '9') + ".5,");
  EXPECT_EQ(large.Value, std::stold(std::string(4000, '9') + "5"));
  EXPECT_EQ(large.ErrorPosition, 4003);
}

// Tries to switch the process to a locale whose decimal separator is a
// comma: the system's own, or one generated into the build tree.
bool UseDecimalCommaLocale() {
  const char* const names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "cs_CZ.UTF-8", "fr_FR.UTF-8"};
  for (int attempt = 0; attempt < 2; ++attempt) {
#ifdef ISOSHADE_TEST_LOCPATH
    if (attempt == 1) setenv("LOCPATH", ISOSHADE_TEST_LOCPATH, 1);
#else
    if (attempt == 1) break;
#endif
    for (const char* name : names) {
      if (std::setlocale(LC_NUMERIC, name) != nullptr &&
          std::localeconv()->decimal_point == std::string(",")) {
        return true;
      }
    }
  }
  return false;
}

TEST(ParseReal, IgnoresTheProcessLocale) {
  if (!UseDecimalCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma is available";
  // The locale is in force: the C library itself now reads "1,5" as 1.5.
  EXPECT_EQ(std::strtod("1,5", nullptr), 1.5);

  const ParsedReal point = ParseReal("1.1");
  const ParsedReal comma = ParseReal("1,5");
  const ParsedReal exponent = ParseReal("-2.5e-3");
  std::setlocale(LC_NUMERIC, "C");

  EXPECT_EQ(point.Value, 1.1L);
  EXPECT_EQ(point.ErrorPosition, 0);
  EXPECT_EQ(comma.Value, 1.0L);
  EXPECT_EQ(comma.ErrorPosition, 2);
  EXPECT_EQ(exponent.Value, -2.5e-3L);
}

}  // namespace
}  // namespace isoshade
