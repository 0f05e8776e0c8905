#include "formula/evaluate_postfix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "base/messages.h"
#include "formula/compile_postfix.h"
#include "formula/default_formula.h"

namespace isoshade {
namespace {

// Compiles a formula and evaluates it at one point.
Evaluation Evaluate(const std::string& formula, double x, double y, double z) {
  PostfixProgram program;
  const std::string_view message = CompilePostfix(formula, program);
  EXPECT_EQ(message, "") << formula;
  return EvaluatePostfix(program, FormulaParameters{}, Vector3D{x, y, z});
}

struct ValueCase {
  std::string Formula;
  double Value;  // expected exactly
};

class ValueAt235 : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueAt235, IsExact) {
  const Evaluation result = Evaluate(GetParam().Formula, 2.0, 3.0, 5.0);
  EXPECT_EQ(result.Message, "") << GetParam().Formula;
  EXPECT_EQ(result.Value, GetParam().Value) << GetParam().Formula;
}

INSTANTIATE_TEST_SUITE_P(
    Operators, ValueAt235,
    ::testing::Values(ValueCase{kDefaultFormula, -1038.0}, ValueCase{"2^3", 8.0},
                      ValueCase{"2^3^2", 64.0}, ValueCase{"-2^2", -4.0}, ValueCase{"-x^2", -4.0},
                      ValueCase{"2^(-1)", 0.5}, ValueCase{"(-2)^3", -8.0}, ValueCase{"0^0", 1.0},
                      ValueCase{"0^2", 0.0}, ValueCase{"x^y", 8.0}, ValueCase{"(-2)^(-3)", -0.125},
                      ValueCase{"x-y-z", -6.0}, ValueCase{"z/x/x", 1.25}, ValueCase{"-x+y", 1.0},
                      ValueCase{"-x*y", -6.0},
                      // A fractional exponent goes through exp(b·ln a).
                      ValueCase{"x^0.5", std::exp(0.5 * std::log(2.0))},
                      ValueCase{"1/0.000000000000001", 1.0 / 1e-15}, ValueCase{"k+n+r+s+t", 0.0},
                      ValueCase{"2*pi", 2.0 * std::numbers::pi}));

INSTANTIATE_TEST_SUITE_P(
    Functions, ValueAt235,
    ::testing::Values(
        ValueCase{"sin(x)", std::sin(2.0)}, ValueCase{"cos(x)", std::cos(2.0)},
        ValueCase{"exp(x)", std::exp(2.0)}, ValueCase{"ln(y)", std::log(3.0)},
        ValueCase{"arctan(z)", std::atan(5.0)}, ValueCase{"tan(x)", std::sin(2.0) / std::cos(2.0)},
        ValueCase{"sqr(z)", 25.0}, ValueCase{"sqrt(0)", 0.0}, ValueCase{"sqrt(y)", std::sqrt(3.0)},
        ValueCase{"abs(-z)", 5.0}, ValueCase{"sin(x)^2", std::sin(2.0) * std::sin(2.0)},
        ValueCase{"ln(0.000000000000001)", std::log(1e-15)},
        ValueCase{"arcsin(1)", std::numbers::pi / 2},
        ValueCase{"arcsin(-1)", -std::numbers::pi / 2},
        ValueCase{"arcsin(0.5)", std::atan(0.5 / std::sqrt(1.0 - 0.25))},
        ValueCase{"arccos(1)", 0.0}, ValueCase{"arccos(-1)", std::numbers::pi},
        ValueCase{"arccos(0.5)", std::numbers::pi / 2 - std::atan(0.5 / std::sqrt(1.0 - 0.25))},
        ValueCase{"fa(3)", 6.0}, ValueCase{"fa(0)", 1.0}, ValueCase{"fa(12)", 479001600.0}));

struct MessageCase {
  std::string Formula;
  std::string_view Message;
};

class MessageAt235 : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessageAt235, StopsWithMessage) {
  EXPECT_EQ(Evaluate(GetParam().Formula, 2.0, 3.0, 5.0).Message, GetParam().Message)
      << GetParam().Formula;
}

INSTANTIATE_TEST_SUITE_P(
    LanguageTests, MessageAt235,
    ::testing::Values(
        MessageCase{"1/0", msg::kDivisionByZero},
        MessageCase{"1/0.0000000000000001", msg::kDivisionByZero},
        MessageCase{"(x-x)^(-1)", msg::kBadPowerBase}, MessageCase{"0^(-1)", msg::kBadPowerBase},
        MessageCase{"(-8)^(1/3)", msg::kBadPowerBase}, MessageCase{"(-x)^0.5", msg::kBadPowerBase},
        MessageCase{"(x-x)^0.5", msg::kBadPowerBase}, MessageCase{"ln(0)", msg::kBadLogArgument},
        MessageCase{"ln(-1)", msg::kBadLogArgument},
        MessageCase{"ln(0.0000000000000009)", msg::kBadLogArgument},
        MessageCase{"tan(pi/2)", msg::kUndefinedTangent},
        MessageCase{"sqrt(-1)", msg::kNegativeSqrt}, MessageCase{"arcsin(1.5)", msg::kBadArcsin},
        MessageCase{"arccos(-1.5)", msg::kBadArccos}, MessageCase{"fa(2.5)", msg::kBadFactorial},
        MessageCase{"fa(-1)", msg::kBadFactorial},
        MessageCase{"fa(-10000000000)", msg::kBadFactorial},
        // The first failed test ends the evaluation.
        MessageCase{"ln(0)+1/0", msg::kBadLogArgument},
        MessageCase{"1/0+ln(0)", msg::kDivisionByZero},
        // A fault before the item that lacks an operand, or before the end
        // marker that finds two values, is reported; one after it is not.
        MessageCase{"1/0+sin()", msg::kDivisionByZero}, MessageCase{"(1/0)x", msg::kDivisionByZero},
        MessageCase{"(*x)+ln(0)", msg::kEvalBadExpression},
        MessageCase{"2x", msg::kEvalBadExpression}, MessageCase{"2pi", msg::kEvalBadExpression},
        MessageCase{"pi(2)", msg::kEvalBadExpression}));

// Programs that lack an operand or a value must never read outside the stack.
INSTANTIATE_TEST_SUITE_P(MissingOperands, MessageAt235,
                         ::testing::Values(MessageCase{"x+", msg::kEvalBadExpression},
                                           MessageCase{"*x", msg::kEvalBadExpression},
                                           MessageCase{"(*x)", msg::kEvalBadExpression},
                                           MessageCase{"sin()", msg::kEvalBadExpression},
                                           MessageCase{"-", msg::kEvalBadExpression},
                                           MessageCase{"+", msg::kEvalBadExpression},
                                           MessageCase{"()", msg::kEvalBadExpression},
                                           MessageCase{"x^", msg::kEvalBadExpression},
                                           MessageCase{"fa()", msg::kEvalBadExpression}));

INSTANTIATE_TEST_SUITE_P(
    MendedLimits, MessageAt235,
    ::testing::Values(
        // The factorial of 13 and above does not fit a 32-bit result.
        MessageCase{"fa(13)", msg::kBadFactorial},
        MessageCase{"fa(2147483647)", msg::kBadFactorial},
        // Results beyond the range of a double.
        MessageCase{"exp(1000)", msg::kFloatOverflow}, MessageCase{"10^400", msg::kFloatOverflow},
        MessageCase{"(10^200)*(10^200)", msg::kFloatOverflow},
        MessageCase{"-(10^308)-10^308", msg::kFloatOverflow},
        MessageCase{"10^300/0.000000001", msg::kFloatOverflow},
        MessageCase{"sqr(10^200)", msg::kFloatOverflow},
        MessageCase{"2^1500.5", msg::kFloatOverflow},
        // The overflow is reported where it happens, not hidden by what follows.
        MessageCase{"1/exp(1000)", msg::kFloatOverflow},
        // A negative whole exponent whose product underflowed to 0.
        MessageCase{"0.001^(-200)", msg::kFloatDivisionByZero},
        MessageCase{"0.5^(-1075)", msg::kFloatDivisionByZero},
        // The product 2^-1074 is not 0, but its reciprocal overflows.
        MessageCase{"0.5^(-1074)", msg::kFloatOverflow},
        // Exponents and factorial arguments that round outside 32 bits.
        MessageCase{"2^10000000000", msg::kFloatInvalid},
        MessageCase{"0.5^2147483647.5", msg::kFloatInvalid},
        MessageCase{"1^(-2147483648.7)", msg::kFloatInvalid},
        MessageCase{"fa(10000000000)", msg::kFloatInvalid},
        MessageCase{"fa(2147483647.5)", msg::kFloatInvalid}));

TEST(EvaluatePostfix, ExponentsThatRoundInto32BitsAreNoFault) {
  // -2^31 - 0.5 rounds to -2^31 (ties to even): in range, not whole, so the
  // power is exp(b·ln 1) = 1; just below 2^31 - 0.5 likewise.
  EXPECT_EQ(Evaluate("1^(-2147483648.5)", 0, 0, 0).Value, 1.0);
  EXPECT_EQ(Evaluate("1^2147483647.25", 0, 0, 0).Message, "");
  // Whole exponents at the 32-bit limits take the repeated product.
  EXPECT_EQ(Evaluate("(-1)^2147483647", 0, 0, 0).Value, -1.0);
  EXPECT_EQ(Evaluate("(-1)^(-2147483648)", 0, 0, 0).Value, 1.0);
  EXPECT_EQ(Evaluate("0.5^2147483647", 0, 0, 0).Value, 0.0);
}

TEST(EvaluatePostfix, FractionalPowerNeedsAPositiveBase) {
  EXPECT_EQ(Evaluate("x^0.5", -2, 0, 0).Message, msg::kBadPowerBase);
  EXPECT_EQ(Evaluate("x^0.5", 0, 0, 0).Message, msg::kBadPowerBase);
  EXPECT_EQ(Evaluate("x^0.5", 1e-15, 0, 0).Value, std::exp(0.5 * std::log(1e-15)));
}

TEST(EvaluatePostfix, ReadsThePointAndParameters) {
  PostfixProgram program;
  ASSERT_EQ(CompilePostfix("x-2*y+4*z+k+8*n+16*r+32*s+64*t", program), "");
  EXPECT_EQ(EvaluatePostfix(program, FormulaParameters{}, Vector3D{1, 1, 1}).Value, 3.0);
  const FormulaParameters ones{1, 1, 1, 1, 1};
  EXPECT_EQ(EvaluatePostfix(program, ones, Vector3D{1, 1, -1}).Value, -5.0 + 1 + 8 + 16 + 32 + 64);
}

TEST(EvaluatePostfix, HandMadeProgramsStayInsideTheStack) {
  const FormulaParameters parameters;
  const Vector3D at;
  PostfixProgram program;
  // No end marker at all: 256 values.
  program.fill(PostfixItem{'$', 1.0});
  EXPECT_EQ(EvaluatePostfix(program, parameters, at).Message, msg::kEvalBadExpression);
  // 255 values and one operator: still more than one value.
  program[255] = PostfixItem{'+', 0.0};
  EXPECT_EQ(EvaluatePostfix(program, parameters, at).Message, msg::kEvalBadExpression);
  // A code no compiler emits.
  program.fill(PostfixItem{});
  program[0] = PostfixItem{'$', 1.0};
  program[1] = PostfixItem{'(', 0.0};
  EXPECT_EQ(EvaluatePostfix(program, parameters, at).Message, msg::kEvalBadExpression);
  // The end marker alone.
  program.fill(PostfixItem{});
  EXPECT_EQ(EvaluatePostfix(program, parameters, at).Message, msg::kEvalBadExpression);
}

}  // namespace
}  // namespace isoshade
