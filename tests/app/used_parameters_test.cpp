// Which parameters a formula uses: its letters, not those inside function
// names, and all of them while the text cannot be read yet.
#include "app/used_parameters.h"

#include <gtest/gtest.h>

#include <array>

#include "app/panel_fields.h"
#include "formula/default_formula.h"

namespace isoshade {
namespace {

TEST(UsedParameters, LettersOfTheFormulaNotOfItsFunctions) {
  using Used = std::array<bool, kParameterCount>;
  EXPECT_EQ(UsedParameters(kDefaultFormula), (Used{false, false, false, false, false}));
  EXPECT_EQ(UsedParameters("x+k*sin(t*y)"), (Used{true, false, false, false, true}));
  EXPECT_EQ(UsedParameters("SQRT(ABS(x))+N-R+s"), (Used{false, true, true, true, false}));
  EXPECT_EQ(UsedParameters("arctan(x)+sqr(y)+exp(z)+fa(3)"),
            (Used{false, false, false, false, false}));
  EXPECT_EQ(UsedParameters("sin(x"), (Used{true, true, true, true, true}));  // while typing
}

}  // namespace
}  // namespace isoshade
