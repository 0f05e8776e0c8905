// The mends offered for refused formulas: a table of textbook slips, each
// with the place marked, the advice and the mended formula, which draws.
#include "app/formula_fix.h"

#include <gtest/gtest.h>

#include <string>

#include "app/engine_context.h"
#include "app/start_pipeline.h"

namespace isoshade {
namespace {

struct FixCase {
  const char* formula;
  std::size_t place;
  const char* advice;
  const char* mended;
};

class FormulaFixTest : public testing::TestWithParam<FixCase> {};

TEST_P(FormulaFixTest, MarksTheSlipAndMendsTheFormulaIntoOneThatDraws) {
  const FixCase& c = GetParam();
  const std::optional<FormulaFix> fix = SuggestFormulaFix(c.formula);
  ASSERT_TRUE(fix.has_value()) << c.formula;
  EXPECT_EQ(fix->Place, c.place);
  EXPECT_EQ(fix->Advice, c.advice);
  EXPECT_EQ(fix->Formula, c.mended);
  // "Use this" puts the mend into the field: Start draws it.
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  PanelFields fields = DefaultPanelFields();
  fields.EditRov = fix->Formula;
  fields.EditParamR = "0.4";
  EXPECT_EQ(RunStartPipeline(fields, PictureOptions(), *context).Message, "") << fix->Formula;
}

INSTANTIATE_TEST_SUITE_P(
    Slips, FormulaFixTest,
    testing::Values(
        FixCase{"2x^2+y^2+z^2-1", 1, "write 2*x", "2*x^2+y^2+z^2-1"},
        FixCase{"x^2+y^2+z^2-2xy", 13, "write 2*x", "x^2+y^2+z^2-2*x*y"},
        FixCase{"sin(x)cos(y)+sin(y)cos(z)+sin(z)cos(x)", 6, "write )*cos",
                "sin(x)*cos(y)+sin(y)*cos(z)+sin(z)*cos(x)"},
        FixCase{"(x^2+y^2+z^2+R^2-r^2)^2-4R^2(x^2+y^2)", 25, "write 4*R",
                "(x^2+y^2+z^2+R^2-r^2)^2-4*R^2*(x^2+y^2)"},
        FixCase{"(x+1)(y-1)-z", 5, "write )*(", "(x+1)*(y-1)-z"},
        FixCase{"x**2+y**2+z**2-1", 1, "use ^ for a power", "x^2+y^2+z^2-1"},
        FixCase{"x^2 + y^2 + z^2 - 1", 3, "remove the spaces", "x^2+y^2+z^2-1"},
        FixCase{"x^2+y^2+z^2=1", 11,
                "write only the left side: for x^2+y^2+z^2=1 type x^2+y^2+z^2-1", "x^2+y^2+z^2-1"},
        FixCase{"z=x^2-y^2", 1, "write only the left side: for z=x^2-y^2 type z-(x^2-y^2)",
                "z-(x^2-y^2)"},
        FixCase{"x^2+y^2-z^2=0", 11, "write only the left side: for x^2+y^2-z^2=0 type x^2+y^2-z^2",
                "x^2+y^2-z^2"},
        FixCase{"x**2 + 2y = 1", 1,
                "remove the spaces; use ^ for a power; write only the left side: for x^2+2y=1 "
                "type x^2+2y-1; write 2*y",
                "x^2+2*y-1"}));

// A formula that compiles, or whose fault is no slip of these kinds, gets
// no mend; one past the item limit gets the limit and its count.
TEST(FormulaFix, NoneWhereNothingIsRecognisedAndTheLimitByName) {
  for (const char* formula : {"x^2+y^2+z^2-1", "sin(x", "x+", "foo(x)", "1..2", "sinx"}) {
    EXPECT_FALSE(SuggestFormulaFix(formula).has_value()) << formula;
  }
  std::string longFormula = "x";
  for (int i = 0; i < 200; ++i) longFormula += "+x";
  EXPECT_EQ(FormulaItemCount(longFormula), 401);
  const std::optional<FormulaFix> fix = SuggestFormulaFix(longFormula);
  ASSERT_TRUE(fix.has_value());
  EXPECT_EQ(fix->Advice,
            "a formula holds at most 255 items (numbers, letters, operators and functions); this "
            "one has 401");
  EXPECT_TRUE(fix->Formula.empty());
}

}  // namespace
}  // namespace isoshade
