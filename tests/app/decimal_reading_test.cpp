// ParseReal's exact reading of decimals against the C library's extended
// reading (strtold_l, where long double is the x87 format): a table of hard
// texts (data/hard_decimals.txt: ties, points next to ties, the ends of the
// range, long digit strings, huge exponents) and a few hundred thousand
// random ones; and the results that hold on every platform, written out.
#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "app/parse_real.h"

namespace isoshade {
namespace {

constexpr bool kX87 = std::numeric_limits<long double>::digits == 64 &&
                      std::numeric_limits<long double>::max_exponent == 16384;

// The value's bytes that carry it (the x87 format's ten; more elsewhere).
std::vector<unsigned char> Bytes(long double value) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &value, sizeof value);
  const std::size_t used = kX87 ? 10 : sizeof value;
  return std::vector<unsigned char>(bytes, bytes + used);
}

long double LibraryReading(const std::string& text) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return strtold_l(text.c_str(), nullptr, c);
}

// The first few characters of a text that may run to thousands.
std::string Shown(const std::string& text) {
  return text.size() <= 60 ? text : text.substr(0, 40) + "…(" + std::to_string(text.size()) + ")";
}

TEST(DecimalReading, HardTextsReadAsTheLibraryReadsThem) {
  if (!kX87) GTEST_SKIP() << "the library's reading is the x87 format's only on x86";
  std::ifstream in(ISOSHADE_HARD_DECIMALS);
  ASSERT_TRUE(in) << ISOSHADE_HARD_DECIMALS;
  int count = 0;
  for (std::string text; std::getline(in, text); ++count) {
    const ParsedReal parsed = ParseReal(text);
    ASSERT_EQ(parsed.ErrorPosition, 0) << Shown(text);
    EXPECT_EQ(Bytes(parsed.Value), Bytes(LibraryReading(text))) << Shown(text);
    // The sign is the text's, whatever the magnitude.
    if (text[0] != '-') {
      EXPECT_EQ(Bytes(ParseReal("-" + text).Value), Bytes(-parsed.Value)) << Shown(text);
    }
  }
  EXPECT_GT(count, 200);
}

// Random texts of every shape: the 18 to 22 digit decimals of random
// extended values (the texts closest to a rounding boundary) and 1 to 40
// digits with or without a point, with an exponent of an ordinary number
// mostly, and anywhere in the range now and then (those take longest).
TEST(DecimalReading, RandomTextsReadAsTheLibraryReadsThem) {
  if (!kX87) GTEST_SKIP() << "the library's reading is the x87 format's only on x86";
  std::mt19937_64 random(22);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  int differ = 0;
  for (int i = 0; i < 300000; ++i) {
    const bool anywhere = i % 10 == 0 || i % 10 == 1;
    std::string text;
    if (i % 2 == 0) {
      const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
      const int exponent = anywhere ? below(32829) - 16445 : below(401) - 200;
      const long double value = std::ldexp(static_cast<long double>(significand), exponent - 63);
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%.*Le", 17 + below(5), value);
      text = buffer;
    } else {
      const int count = 1 + below(40);
      std::string digits;
      for (int d = 0; d < count; ++d) digits += static_cast<char>('0' + below(10));
      const auto point = static_cast<std::size_t>(below(count + 1));
      text = below(2) == 0 ? digits : digits.substr(0, point) + "." + digits.substr(point);
      const int range = anywhere ? 4970 : 60;
      text += 'e';
      text += std::to_string(below(2 * range + 1) - range);
    }
    if (Bytes(ParseReal(text).Value) != Bytes(LibraryReading(text))) {
      if (++differ <= 10) ADD_FAILURE() << text;
    }
  }
  EXPECT_EQ(differ, 0);
}

struct ExactCase {
  std::string Text;
  long double Value;
};

void PrintTo(const ExactCase& c, std::ostream* os) { *os << '\'' << Shown(c.Text) << '\''; }

class ExactReading : public ::testing::TestWithParam<ExactCase> {};

// What holds on every platform: the value of a 64-bit significand, rounded
// once, ties to even, with the x87 format's range.
TEST_P(ExactReading, GivesTheExtendedValue) {
  const ExactCase& c = GetParam();
  const long double value = ParseReal(c.Text).Value;
  EXPECT_EQ(value, c.Value) << std::hexfloat << value << " against " << c.Value;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ExactReading,
    ::testing::Values(
        // 1 + 2^-64 is a tie: it goes to the even 1; a hair above it, up.
        ExactCase{"1.0000000000000000000542101086242752217003726400434970855712890625", 1.0L},
        ExactCase{"1.00000000000000000005421010862427522170037264004349708557128906251",
                  1.0L + 0x1p-63L},
        // 1 + 3·2^-64 is a tie between odd and even: it goes up.
        ExactCase{"1.0000000000000000001626303258728256651011179201304912567138671875",
                  1.0L + 0x1p-62L},
        // The smallest subnormal, and half of it: a tie that goes to zero.
        ExactCase{"3.6451995318824746025e-4951", 0x1p-16445L},
        ExactCase{"1.8225997659412373012e-4951", 0.0L},
        ExactCase{"1.8225997659412373013e-4951", 0x1p-16445L}, ExactCase{"1e-5000", 0.0L},
        // The largest value, and the first text that overflows.
        ExactCase{"1.18973149535723176502e4932", 0x1.fffffffffffffffep16383L},
        ExactCase{"1.18973149535723176509e4932", HUGE_VALL},
        ExactCase{"1e99999999999999999999", HUGE_VALL},
        ExactCase{"0.000e99999999999999999999", 0.0L}));

}  // namespace
}  // namespace isoshade
