/*
 * Checks CheckAndEncode, which turns a typed formula into a compact code string or returns the
 * bad-expression message through the same return value. In the code string letters are upper case,
 * a function word is one byte, pi is P, a decimal comma is a point, a leading plus is gone and a
 * sign change is the byte C7. One table pairs accepted formulas with their exact code strings, a
 * loop covers the whole function name table, and a last table lists refused texts. Passing this
 * check does not make a formula complete.
 */
#include "formula/check_and_encode.h"

#include <gtest/gtest.h>

#include <string>

#include "base/messages.h"
#include "formula/default_formula.h"
#include "formula/function_names.h"

namespace isoshade {
namespace {

struct EncodeCase {
  std::string Formula;
  std::string Code;  // expected code string
};

class AcceptedFormula : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(AcceptedFormula, GivesItsCodeString) {
  EXPECT_EQ(CheckAndEncode(GetParam().Formula), GetParam().Code);
}

// The default formula's literal is split after \xC7 because a hex escape swallows every hex digit
// that follows, and the next character is a 5. Only a minus at the start or after "(" becomes C7;
// the ones in "x-(y)-z" stay subtractions.
INSTANTIATE_TEST_SUITE_P(
    Encoding, AcceptedFormula,
    ::testing::Values(EncodeCase{kDefaultFormula,
                                 "\xC7"
                                 "5*(X^2*Y+X^2*Z+Y^2*X+Y^2*Z+Z^2*X+Z^2*Y)+2*(X*Y+X*Z+Y*Z)"},
                      EncodeCase{"sin(x)", "\xC8(X)"}, EncodeCase{"Sqrt(2)", "\xCF(2)"},
                      EncodeCase{"arccos(z)", "\xD2(Z)"}, EncodeCase{"2*pi", "2*P"},
                      EncodeCase{"2,5*x", "2.5*X"}, EncodeCase{"+x", "X"},
                      EncodeCase{"(+x)", "(X)"}, EncodeCase{"-(-x)", "\xC7(\xC7X)"},
                      EncodeCase{"x-(y)-z", "X-(Y)-Z"},
                      // A lone S is a variable, never the start of a function word.
                      EncodeCase{"s*n", "S*N"}, EncodeCase{"s+r*2", "S+R*2"},
                      EncodeCase{"k+n+r+s+t", "K+N+R+S+T"},
                      // Complete expressions or not, these pass the check.
                      EncodeCase{"x+", "X+"}, EncodeCase{"*x", "*X"}, EncodeCase{"(*x)", "(*X)"},
                      EncodeCase{"()", "()"}, EncodeCase{"sin()", "\xC8()"}, EncodeCase{"+", ""},
                      EncodeCase{"-", "\xC7"}, EncodeCase{"2x", "2X"}, EncodeCase{"2pi", "2P"},
                      EncodeCase{"pi(2)", "P(2)"}, EncodeCase{")(", ")("},
                      EncodeCase{"1..2", "1..2"}, EncodeCase{"1.2.3", "1.2.3"},
                      EncodeCase{"1,,2", "1..2"}));

TEST(CheckAndEncode, EncodesEveryFunctionWordInAnyCase) {
  for (const FunctionName& name : FunctionNames) {
    std::string lower(name.Word);
    // The shift works for the letters A to Z only: 'S' is 83, and 83 - 65 + 97 is 115, 's'. A
    // table word with any other character would need different handling.
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    const std::string expected = std::string(1, static_cast<char>(name.Code)) + "(X)";
    // The word and its argument are typed in opposite cases in the two checks, and both must give
    // the same code.
    EXPECT_EQ(CheckAndEncode(std::string(name.Word) + "(x)"), expected) << name.Word;
    EXPECT_EQ(CheckAndEncode(lower + "(X)"), expected) << lower;
  }
}

class RejectedFormula : public ::testing::TestWithParam<std::string> {};

TEST_P(RejectedFormula, GivesBadExpression) {
  EXPECT_EQ(CheckAndEncode(GetParam()), msg::kBadExpression);
}

// A sign is refused after an operator, as in "2*-3", and a point needs a digit on its outer side,
// as in ".5" and "5.". "(x+)" fails although "x+" passes. The last two show that code bytes are
// not accepted as typed input.
INSTANTIATE_TEST_SUITE_P(Rejections, RejectedFormula,
                         ::testing::Values("", "sin x", "x y", "x=0", "1E5", "2.5E-3", "e(x)",
                                           "exp x", "sin2(x)", "sinx(x)", "xy", "pix", "sin(x",
                                           "x)", ".5", "5.", "x.5", "2*-3", "x^-2", "x--y", "2**3",
                                           "(x+)", "sin", "fa", "a", "x\t", "x\xE1", "x\xC8(x)",
                                           "\xC7x"));

}  // namespace
}  // namespace isoshade
