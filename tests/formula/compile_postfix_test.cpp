/*
 * Checks CompilePostfix, which turns a typed formula into a fixed array of postfix items, with
 * numbers and variables before the operators that use them. It returns an empty text on success
 * and a message on refusal; slots without an item hold the end marker '%' with value 0, and after
 * a refusal the whole array does. Tables cover precedence, incomplete expressions, numbers and
 * failures, and separate tests pin the limits on items and on the operator stack. The last table
 * uses the overload that also reports where reading stopped.
 */
#include "formula/compile_postfix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/messages.h"
#include "formula/default_formula.h"
#include "program_text.h"

namespace isoshade {
namespace {

// head, then `zeros` zeros, then tail: long number texts.
std::string WithZeros(std::string_view head, std::size_t zeros, std::string_view tail = "") {
  std::string text(head);
  text.append(zeros, '0');
  text.append(tail);
  return text;
}

// Looks at the whole array, not just its start, so a single item left over from an earlier program
// is found.
bool OnlyEndMarkers(const PostfixProgram& program) {
  for (const PostfixItem& item : program) {
    if (item.Code != '%' || item.Value != 0.0) return false;
  }
  return true;
}

struct ProgramCase {
  std::string Formula;
  // Items are separated by one space, which the test relies on to count them. Function and
  // sign-change codes appear in hex, such as C7 for the sign change and C8 for the sine.
  std::string Program;  // ProgramText of the expected program
};

class CompiledProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(CompiledProgram, HoldsItemsInEvaluationOrder) {
  PostfixProgram program;
  program.fill(PostfixItem{'X', 7.0});  // stale content must be overwritten
  ASSERT_EQ(CompilePostfix(GetParam().Formula, program), "");
  EXPECT_EQ(ProgramText(program), GetParam().Program);
  // Everything after the items is an end marker with value 0.
  const std::size_t items = GetParam().Program.empty()
                                ? 0
                                : static_cast<std::size_t>(std::count(
                                      GetParam().Program.begin(), GetParam().Program.end(), ' ')) +
                                      1;
  // The item count is the number of spaces plus one: "2 3 ^" has two spaces, so three items, and
  // the markers start at index 3. An empty text is handled apart because the same sum would give
  // 1.
  for (std::size_t i = items; i < program.size(); ++i) {
    EXPECT_EQ(program[i].Code, '%') << i;
    EXPECT_EQ(program[i].Value, 0.0) << i;
  }
}

// Powers group from the left, so 2^3^2 is 8^2 = 64 and not 2^9 = 512. A leading sign change waits
// for powers and products but not for sums: -2^2 is -4, and -x+y negates x alone.
INSTANTIATE_TEST_SUITE_P(
    Precedence, CompiledProgram,
    ::testing::Values(
        ProgramCase{"2^3", "2 3 ^"}, ProgramCase{"2^3^2", "2 3 ^ 2 ^"},
        ProgramCase{"-2^2", "2 2 ^ C7"}, ProgramCase{"-x^2", "X 2 ^ C7"},
        ProgramCase{"-x*y", "X Y * C7"}, ProgramCase{"-x+y", "X C7 Y +"},
        ProgramCase{"x-y-z", "X Y - Z -"}, ProgramCase{"x/y/z", "X Y / Z /"},
        ProgramCase{"x+y*z^2", "X Y Z 2 ^ * +"}, ProgramCase{"sin(x)^2", "X C8 2 ^"},
        ProgramCase{"x*(y+z)", "X Y Z + *"}, ProgramCase{"2^(-1)", "2 1 C7 ^"},
        ProgramCase{"2*pi", "2 3.1415926535897931 *"}, ProgramCase{"sin(x)cos(x)", "X C8 X C9"},
        ProgramCase{"fa(3)+abs(-x)", "3 D3 X C7 D0 +"}, ProgramCase{"2,5*k", "2.5 K *"},
        ProgramCase{kDefaultFormula,
                    "5 X 2 ^ Y * X 2 ^ Z * + Y 2 ^ X * + Y 2 ^ Z * + Z 2 ^ X * + Z 2 ^ Y * + * "
                    "C7 2 X Y * X Z * + Y Z * + * +"}));

// Formulas that pass the check but are no complete expression compile; the
// evaluator reports them.
INSTANTIATE_TEST_SUITE_P(IncompleteExpressions, CompiledProgram,
                         ::testing::Values(ProgramCase{"(((x)))", "X"}, ProgramCase{"x()", "X"},
                                           ProgramCase{"()", ""}, ProgramCase{"+", ""},
                                           ProgramCase{"2x", "2 X"},
                                           ProgramCase{"2pi", "2 3.1415926535897931"},
                                           ProgramCase{"pi(2)", "3.1415926535897931 2"},
                                           ProgramCase{"x+", "X +"}, ProgramCase{"*x", "X *"},
                                           ProgramCase{"(*x)", "X *"}, ProgramCase{"sin()", "C8"},
                                           ProgramCase{"-", "C7"}));

// The program text shows numbers with up to 17 significant digits, enough to tell any two doubles
// apart, hence the long form of 0.1.
INSTANTIATE_TEST_SUITE_P(Numbers, CompiledProgram,
                         ::testing::Values(ProgramCase{"007.50", "7.5"},
                                           ProgramCase{"0.1", "0.10000000000000001"},
                                           ProgramCase{"1,5+2.25", "1.5 2.25 +"}));

// A formula and the message that must come back for it.
struct RejectedCase {
  std::string Formula;
  std::string_view Message;
};

class RejectedProgram : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedProgram, GivesMessageAndNoProgram) {
  PostfixProgram program;
  // The array starts full of stale items, so the final check proves that a refusal clears it and
  // does not merely leave it alone.
  program.fill(PostfixItem{'X', 7.0});
  EXPECT_EQ(CompilePostfix(GetParam().Formula, program), GetParam().Message);
  EXPECT_TRUE(OnlyEndMarkers(program));
}

// "1..2" and ")(" pass the character check and are refused only when compiled, for different
// reasons and with different messages. 17976931348623159 with 292 zeros is 1.7976931348623159e308,
// past the point where rounding would still give the largest double.
INSTANTIATE_TEST_SUITE_P(
    Failures, RejectedProgram,
    ::testing::Values(RejectedCase{"1.2.3", msg::kBadNumber}, RejectedCase{"1..2", msg::kBadNumber},
                      RejectedCase{"x+1..2", msg::kBadNumber},
                      // Too large for a double: 1e400 and a value just above the largest.
                      RejectedCase{WithZeros("1", 400), msg::kBadNumber},
                      RejectedCase{WithZeros("17976931348623159", 292), msg::kBadNumber},
                      RejectedCase{")(", msg::kBadExpression},
                      RejectedCase{"(x))(", msg::kBadExpression},
                      RejectedCase{"sin x", msg::kBadExpression},
                      RejectedCase{"", msg::kBadExpression}));

TEST(CompilePostfix, UnderflowingNumberIsItsNearestDouble) {
  PostfixProgram program;
  // 310 zeros after the point and then a 1 make 1e-311, below the smallest normal double of about
  // 2.2e-308 but still representable.
  ASSERT_EQ(CompilePostfix(WithZeros("0.", 310, "1"), program), "");
  EXPECT_EQ(program[0].Value, 1e-311);  // subnormal
  // 1e-401 is nearer to 0 than to the smallest subnormal, so it becomes 0. Numbers too large are
  // refused, numbers too small are not.
  ASSERT_EQ(CompilePostfix(WithZeros("0.", 400, "1"), program), "");
  // The code has to be checked here: an end marker also has the value 0, so only '$' shows that a
  // number item was stored.
  EXPECT_EQ(program[0].Code, '$');
  EXPECT_EQ(program[0].Value, 0.0);
}

TEST(CompilePostfix, LargestNumberIsKept) {
  PostfixProgram program;
  // This text rounds to the largest double. It differs from the refused one only in its 17th
  // digit, 7 instead of 9.
  ASSERT_EQ(CompilePostfix(WithZeros("17976931348623157", 292), program), "");
  EXPECT_EQ(program[0].Value, 1.7976931348623157e308);
}

// 'x+x+...+x' with n terms needs 2n-1 items.
std::string SumOfX(int terms) {
  std::string formula = "x";
  // The first x is already in place, so the loop adds one term fewer than asked for.
  for (int i = 1; i < terms; ++i) formula += "+x";
  return formula;
}

TEST(CompilePostfix, AcceptsAtMost255Items) {
  PostfixProgram program;
  // 128 variables and 127 plus signs.
  ASSERT_EQ(CompilePostfix(SumOfX(128), program), "");  // 255 items
  EXPECT_EQ(program[254].Code, '+');
  // The last item sits at index 254, and the slot after it still holds an end marker, so even the
  // longest program is terminated.
  EXPECT_EQ(program[255].Code, '%');

  // Reading the new plus first moves the previous one out as item 255, so the 2 is the item that
  // no longer fits.
  EXPECT_EQ(CompilePostfix(SumOfX(128) + "+2", program), msg::kBadExpression);  // 256 items
  EXPECT_TRUE(OnlyEndMarkers(program));
  // 1999 items, far over the limit, must be refused just as cleanly as one too many.
  EXPECT_EQ(CompilePostfix(SumOfX(1000), program), msg::kBadExpression);
}

TEST(CompilePostfix, AcceptsAtMost255OperatorStackEntries) {
  PostfixProgram program;
  // Each "(" waits on the operator stack until its ")" arrives, so the depth is the number of
  // entries. Parentheses give no items, which keeps the item limit out of this test.
  const auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '(') + "x" +
           std::string(static_cast<std::size_t>(depth), ')');
  };
  ASSERT_EQ(CompilePostfix(nested(255), program), "");
  EXPECT_EQ(ProgramText(program), "X");
  EXPECT_EQ(CompilePostfix(nested(256), program), msg::kBadExpression);
  EXPECT_TRUE(OnlyEndMarkers(program));
  // Operators count too: parentheses, a sign change, a sine and its parenthesis.
  const auto nestedSine = [](int depth) {
    // The sign change, the sine and the sine's own "(" add three entries to the depth, so 252
    // gives 255 and 253 gives 256. That extra parenthesis is why one more ")" than the depth
    // closes the text.
    return std::string(static_cast<std::size_t>(depth), '(') + "-sin(x" +
           std::string(static_cast<std::size_t>(depth) + 1, ')');
  };
  EXPECT_EQ(CompilePostfix(nestedSine(252), program), "");  // 255 entries at the deepest
  EXPECT_EQ(ProgramText(program), "X C8 C7");
  EXPECT_EQ(CompilePostfix(nestedSine(253), program), msg::kBadExpression);
}

// One formula, the message expected for it and the place where reading stops; an accepted formula
// has an empty message and position 0.
struct StopCase {
  const char* formula;
  std::string_view message;
  int position;  // 1-based, in the formula as typed
};

class ReadingStops : public testing::TestWithParam<StopCase> {};

TEST_P(ReadingStops, WhereTheFormulaStopsFitting) {
  const StopCase& c = GetParam();
  PostfixProgram program;
  FormulaScratch scratch;
  // -1 is no valid result, so a call that never sets the position fails even for an accepted
  // formula.
  int position = -1;
  EXPECT_EQ(CompilePostfix(c.formula, program, scratch, position), c.message);
  EXPECT_EQ(position, c.position);
  // The same message as without the position, and no program when refused.
  PostfixProgram plain;
  // The two overloads have to agree on every formula in the table.
  EXPECT_EQ(CompilePostfix(c.formula, plain), c.message);
  if (!c.message.empty()) {
    EXPECT_TRUE(OnlyEndMarkers(program));
  }
}

// Positions count typed characters, not code bytes: in "ARCSIN(x)+1..2" the number starts at 11,
// though the word is encoded as one byte. A bad number is reported at its first digit, not at the
// second point. A formula that ends too early stops one past its end, so "sin(x" gives 6 and an
// empty text gives 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingStops,
    testing::Values(StopCase{"x^2+sin(y)", "", 0},
                    StopCase{"sin x", msg::kBadExpression, 4},      // the space
                    StopCase{"x=0", msg::kBadExpression, 2},        // no such character
                    StopCase{"2*-3", msg::kBadExpression, 3},       // a sign after '*'
                    StopCase{"x+xy", msg::kBadExpression, 3},       // no such word
                    StopCase{"1+sin2(x)", msg::kBadExpression, 6},  // no "(" after sin
                    StopCase{"exp(x)+ln z", msg::kBadExpression, 10},
                    StopCase{"2*ln+x", msg::kBadExpression, 5},  // a function without '('
                    StopCase{"x+.5", msg::kBadExpression, 3},    // a point without a digit
                    StopCase{"sin(x", msg::kBadExpression, 6},   // ended too early
                    StopCase{"", msg::kBadExpression, 1},
                    StopCase{"x)+(y", msg::kBadExpression, 2},        // ')' before any '('
                    StopCase{"(x))+(y", msg::kBadExpression, 4},      // the compiler's ')'
                    StopCase{"x+1..2", msg::kBadNumber, 3},           // the number
                    StopCase{"-x+1,2.3", msg::kBadNumber, 4},         // after a sign change
                    StopCase{"ARCSIN(x)+1..2", msg::kBadNumber, 11},  // after a function word
                    StopCase{"Pi*x+(2)+3.3.3", msg::kBadNumber, 10}));

}  // namespace
}  // namespace isoshade
