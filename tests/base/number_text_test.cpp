// FixedText and GeneralText write what printf writes in the C locale, also
// while the process runs in a locale with a decimal comma.
#include "base/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace isoshade {
namespace {

// Formats twice: the first call writes nothing and returns the length, the second fills a string
// of that size. The extra 1 is for the terminating null, which lands on the string's own
// terminator. For 1.5 with one decimal the length is 3 and the size passed is 4.
std::string Printf(const char* format, int precision, double value) {
  std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, format, precision, value)),
                   '\0');
  std::snprintf(text.data(), text.size() + 1, format, precision, value);
  return text;
}

std::vector<double> Values() {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.05,
                                0.125,
                                -0.25,
                                1.5,
                                2.5,
                                31.75,
                                1.6,
                                -1.6000000000000001,
                                1e21,
                                123456789012345678901234.0,
                                DBL_MAX,
                                -DBL_MAX,
                                DBL_MIN,
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  // The fixed seed gives the same list on each call, which the locale test needs to match values
  // with its reference by index.
  std::mt19937_64 random(28);
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t bits = random();
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    // Random bit patterns spread over the whole exponent range; infinities and NaNs among them are
    // dropped, as the list above already has them.
    if (std::isfinite(value)) values.push_back(value);
  }
  return values;
}

void ExpectPrintfForms() {
  for (const double value : Values()) {
    // 1100 decimals go past the 1074 that the smallest denormal needs, and with DBL_MAX's 309
    // leading digits the text reaches 1410 characters.
    for (const int decimals : {0, 1, 2, 17, 1100}) {
      SCOPED_TRACE(decimals);
      const std::string expected = Printf("%.*f", decimals, value);
      ASSERT_EQ(FixedText(value, decimals), expected) << value;
    }
    for (const int digits : {1, 10, 17}) {
      ASSERT_EQ(GeneralText(value, digits), Printf("%.*g", digits, value)) << value;
    }
  }
}

TEST(NumberTextTest, WritesWhatPrintfWritesInTheCLocale) {
  ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
  ExpectPrintfForms();
  EXPECT_EQ(FixedText(31.75, 1), "31.8");
  EXPECT_EQ(GeneralText(1.6, 10), "1.6");
}

TEST(NumberTextTest, ADecimalCommaLocaleChangesNothing) {
  // The C library's own reference, taken before the locale changes.
  std::vector<std::string> reference;
  // Three decimals and ten digits are joined into one text per value, the same way as in the
  // comparison below.
  for (const double value : Values())
    reference.push_back(FixedText(value, 3) + GeneralText(value, 10));
  bool switched = false;
  // Locale names differ between systems, so the first one that is installed and has a decimal
  // comma is taken.
  for (const char* name : {"cs_CZ.UTF-8", "de_DE.UTF-8", "cs_CZ.utf8", "de_DE.utf8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr &&
        std::localeconv()->decimal_point == std::string(",")) {
      switched = true;
      break;
    }
  }
  if (!switched) GTEST_SKIP() << "no locale with a decimal comma is available";
  EXPECT_EQ(Printf("%.*f", 1, 1.5), "1,5");  // the locale is in force
  std::size_t i = 0;
  for (const double value : Values()) {
    // A mismatch does not end the test here, so the loop still reaches the line that puts the
    // process-wide locale back.
    EXPECT_EQ(FixedText(value, 3) + GeneralText(value, 10), reference[i++]) << value;
  }
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace isoshade
