// Bad input in every panel field: each case ends with a picture or with the
// one message the program defines for it, never a crash, a hang or a stray
// mark on the hidden image.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/engine_context.h"
#include "app/panel_fields.h"
#include "app/start_pipeline.h"
#include "base/messages.h"
#include "run_checks.h"
#include "surface/grid_limits.h"

namespace isoshade {
namespace {

constexpr std::string_view kPicture = "";  // the run draws its picture

struct BadInputCase {
  std::string Name;
  std::vector<std::pair<PanelField, std::string>> Edits;  // on top of the base panel
  std::string_view Message;                               // kPicture or the message
  std::optional<PanelField> Field;                        // the field the message names
};

// Some cases hold 100,000 characters: name them only.
void PrintTo(const BadInputCase& c, std::ostream* out) { *out << c.Name; }

// The panel's defaults with 12 grid points, so that the few hundred runs
// stay quick; no case depends on the count.
PanelFields BasePanel() {
  PanelFields fields = DefaultPanelFields();
  fields.EditNodalPoints = "12";
  return fields;
}

// One text typed into each field in turn. The fields fall into groups that
// treat a text alike; the row gives the outcome for each group.
struct TextRow {
  const char* Label;
  std::string Text;
  std::string_view Formula;      // EditRov
  std::string_view Window;       // EditX1, EditX2, EditY1, EditY2
  std::string_view LowerBound;   // EditDefX1, EditDefY1, EditDefZ1
  std::string_view UpperBound;   // EditDefX2, EditDefY2, EditDefZ2
  std::string_view NodalPoints;  // EditNodalPoints
  std::string_view Angle;        // EditAlfa, EditBeta, EditAlfaLight, EditBetaLight, EditD
};

// Messages, short.
constexpr std::string_view kExpr = msg::kBadExpression;          // formula unreadable
constexpr std::string_view kEvalExpr = msg::kEvalBadExpression;  // formula incomplete
constexpr std::string_view kNumber = msg::kBadNumber;            // number malformed
constexpr std::string_view kOverflow = msg::kFloatOverflow;      // number too large to hold
constexpr std::string_view kPoints = msg::kBadNodalPoints;       // not 2 to 101 points
constexpr std::string_view kBox = msg::kBadDefinitionSet;        // box the grid cannot sample

const TextRow kTextRows[] = {
    // label, text, formula, window, lower, upper, points, angle/distance
    {"Empty", "", kExpr, kNumber, kNumber, kNumber, kNumber, kNumber},
    {"Spaces", "   ", kExpr, kNumber, kNumber, kNumber, kNumber, kNumber},
    {"Garbage", "abc", kExpr, kNumber, kNumber, kNumber, kNumber, kNumber},
    // A lone sign compiles to a sign change without an operand.
    {"LoneSign", "-", kEvalExpr, kNumber, kNumber, kNumber, kNumber, kNumber},
    // Beyond the 6-byte real of the bounds, not beyond a double.
    {"Exp39", "1e39", kExpr, kOverflow, kOverflow, kOverflow, kNumber, kPicture},
    {"Exp400", "1e400", kExpr, kOverflow, kOverflow, kOverflow, kNumber, kOverflow},
    {"MinusExp400", "-1e400", kExpr, kOverflow, kOverflow, kOverflow, kNumber, kOverflow},
    {"Nan", "nan", kExpr, kNumber, kNumber, kNumber, kNumber, kNumber},
    {"Inf", "inf", kExpr, kNumber, kNumber, kNumber, kNumber, kNumber},
    // F = 0 everywhere has no surface: a picture without triangles.
    {"Zero", "0", kPicture, kPicture, kPicture, kPicture, kPoints, kPicture},
    // A bound of 1e11 leaves the other axes a single lattice point; a count
    // beyond the 32-bit range is refused as malformed.
    {"ElevenNines", "99999999999", kPicture, kPicture, kBox, kBox, kNumber, kPicture},
    {"HexFFFFFFFF", "$FFFFFFFF", kExpr, kNumber, kNumber, kNumber, kNumber, kNumber},
    {"HighBytes", "1\xC3\xA9\xFF", kExpr, kNumber, kNumber, kNumber, kNumber, kNumber},
    {"EmbeddedNul",
     std::string("1\0"
                 "2",
                 3),
     kExpr, kNumber, kNumber, kNumber, kNumber, kNumber},
    // -45 as a lower bound makes x the widest axis, leaving y one point;
    // as an upper bound it reverses the x range.
    {"Negative", "-45", kPicture, kPicture, kBox, kBox, kPoints, kPicture},
    {"Exp9", "1e9", kExpr, kPicture, kBox, kBox, kNumber, kPicture},
    // A whole number of 100,000 digits: beyond every range, read in one go.
    {"Digits100000", "1" + std::string(99999, '0'), kNumber, kOverflow, kOverflow, kOverflow,
     kNumber, kOverflow},
};

struct FieldGroup {
  PanelField Field;
  std::string_view TextRow::*Outcome;
};

const FieldGroup kFieldGroups[] = {
    {PanelField::EditRov, &TextRow::Formula},
    {PanelField::EditX1, &TextRow::Window},
    {PanelField::EditX2, &TextRow::Window},
    {PanelField::EditY1, &TextRow::Window},
    {PanelField::EditY2, &TextRow::Window},
    {PanelField::EditDefX1, &TextRow::LowerBound},
    {PanelField::EditDefX2, &TextRow::UpperBound},
    {PanelField::EditDefY1, &TextRow::LowerBound},
    {PanelField::EditDefY2, &TextRow::UpperBound},
    {PanelField::EditDefZ1, &TextRow::LowerBound},
    {PanelField::EditDefZ2, &TextRow::UpperBound},
    {PanelField::EditNodalPoints, &TextRow::NodalPoints},
    {PanelField::EditAlfa, &TextRow::Angle},
    {PanelField::EditBeta, &TextRow::Angle},
    {PanelField::EditAlfaLight, &TextRow::Angle},
    {PanelField::EditBetaLight, &TextRow::Angle},
    {PanelField::EditD, &TextRow::Angle},
};

std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Every field of the box set at once: lower bounds to `low`, upper to `high`.
std::vector<std::pair<PanelField, std::string>> Box(const std::string& low,
                                                    const std::string& high) {
  return {{PanelField::EditDefX1, low}, {PanelField::EditDefX2, high},
          {PanelField::EditDefY1, low}, {PanelField::EditDefY2, high},
          {PanelField::EditDefZ1, low}, {PanelField::EditDefZ2, high}};
}

std::vector<BadInputCase> SpecialCases() {
  using F = PanelField;
  // "x+x+...+x" with 128 x's is 255 program items; a leading sign makes 256.
  const std::string items255 = "x" + Repeat("+x", 127);
  return {
      // Formulas.
      {"Formula100000Characters", {{F::EditRov, Repeat("+x", 50000)}}, kExpr, {}},
      {"Formula100000DigitNumber", {{F::EditRov, "1" + std::string(99999, '0')}}, kNumber, {}},
      {"Formula100000DigitFraction",
       {{F::EditRov, "0." + std::string(99997, '0') + "1"}},
       kPicture,
       {}},
      {"Nested300Parentheses",
       {{F::EditRov, Repeat("(", 300) + "x" + Repeat(")", 300)}},
       kExpr,
       {}},
      {"Nested255Parentheses",
       {{F::EditRov, Repeat("(", 255) + "x" + Repeat(")", 255)}},
       kPicture,
       {}},
      {"Exactly255Items", {{F::EditRov, items255}}, kPicture, {}},
      {"Exactly256Items", {{F::EditRov, "-" + items255}}, kExpr, {}},
      {"FormulaHighBytes", {{F::EditRov, "x+\xC3\xBD*y"}}, kExpr, {}},
      {"FormulaEmbeddedNul", {{F::EditRov, std::string("x+\0y", 4)}}, kExpr, {}},
      {"FormulaSpace", {{F::EditRov, "x + y"}}, kExpr, {}},
      {"FormulaUnbalanced", {{F::EditRov, "sin(x"}}, kExpr, {}},
      {"FormulaLoneCloser", {{F::EditRov, ")x("}}, kExpr, {}},
      {"FormulaEmptyParentheses", {{F::EditRov, "()"}}, kEvalExpr, {}},
      {"FormulaTwoValues", {{F::EditRov, "2x"}}, kEvalExpr, {}},
      {"FormulaNegativeExponentSign", {{F::EditRov, "x^-2"}}, kExpr, {}},
      {"FormulaOverflows", {{F::EditRov, "exp(1000*x)"}}, kOverflow, {}},
      {"FormulaDividesByZero", {{F::EditRov, "1/(x-y)"}}, msg::kDivisionByZero, {}},
      {"FormulaHugeWholePower", {{F::EditRov, "x^99999999999"}}, msg::kFloatInvalid, {}},
      // Boxes.
      {"ReversedBoxOneAxis", {{F::EditDefY1, "1.1"}, {F::EditDefY2, "-1.1"}}, kBox, {}},
      {"ReversedBoxAllAxes", Box("1.1", "-1.1"), kBox, {}},
      {"EqualBoundsOneAxis", {{F::EditDefZ1, "0.5"}, {F::EditDefZ2, "0.5"}}, kBox, {}},
      {"EqualBoundsAllAxes", Box("0.5", "0.5"), kBox, {}},
      {"HugeBox", Box("-1e38", "1e38"), kPicture, {}},
      {"HugeRangeOneAxis", {{F::EditDefX1, "-1e38"}, {F::EditDefX2, "1e38"}}, kBox, {}},
      {"TinyBox", Box("-1e-30", "1e-30"), kPicture, {}},
      {"SmallestBox", Box("-3e-39", "3e-39"), kPicture, {}},
      // Below the 6-byte real's smallest magnitude every bound becomes 0.
      {"BoxBelowSmallestReal", Box("-1e-39", "1e-39"), kBox, {}},
      {"TooManyPoints", {{F::EditNodalPoints, "102"}}, kPoints, {}},
      {"OnePoint", {{F::EditNodalPoints, "1"}}, kPoints, {}},
      {"MostPoints", {{F::EditNodalPoints, "101"}}, kPicture, {}},
      {"HexPoints", {{F::EditNodalPoints, "$A"}}, kPicture, {}},
      {"PointsPastInt32", {{F::EditNodalPoints, "2147483648"}}, kNumber, F::EditNodalPoints},
      // The 2-D window.
      {"EqualWindowX", {{F::EditX1, "1"}, {F::EditX2, "1"}}, msg::kFloatDivisionByZero, {}},
      {"EqualWindowY", {{F::EditY1, "1"}, {F::EditY2, "1"}}, msg::kFloatDivisionByZero, {}},
      {"ReversedWindow", {{F::EditX1, "1.5"}, {F::EditX2, "-1.5"}}, kPicture, {}},
      {"HugeWindow",
       {{F::EditX1, "-1e38"}, {F::EditX2, "1e38"}, {F::EditY1, "-1e38"}, {F::EditY2, "1e38"}},
       kPicture,
       {}},
      // Pixels beyond the 32-bit range leave their triangles out.
      {"TinyWindow",
       {{F::EditX1, "-1e-30"}, {F::EditX2, "1e-30"}, {F::EditY1, "-1e-30"}, {F::EditY2, "1e-30"}},
       kPicture,
       {}},
      // The eye.
      {"EyeTiny", {{F::EditD, "1e-300"}}, kPicture, {}},
      {"EyeHuge", {{F::EditD, "1e300"}}, kPicture, {}},
      {"EyeBehindOrigin", {{F::EditD, "-15"}}, kPicture, {}},
      {"EyeInsideSurface", {{F::EditD, "0.2"}}, kPicture, {}},
      {"EveryAngleZero",
       {{F::EditAlfa, "0"}, {F::EditBeta, "0"}, {F::EditAlfaLight, "0"}, {F::EditBetaLight, "0"}},
       kPicture,
       {}},
      {"EveryAngleHuge",
       {{F::EditAlfa, "1e9"},
        {F::EditBeta, "-1e9"},
        {F::EditAlfaLight, "1e300"},
        {F::EditBetaLight, "-1e300"}},
       kPicture,
       {}},
      {"BetaStraightDown", {{F::EditBeta, "-90"}}, kPicture, {}},
      {"BetaStraightUp", {{F::EditBeta, "90"}}, kPicture, {}},
  };
}

std::vector<BadInputCase> AllCases() {
  std::vector<BadInputCase> cases;
  for (const TextRow& row : kTextRows) {
    for (const FieldGroup& group : kFieldGroups) {
      BadInputCase c;
      c.Name = std::string(row.Label) + "_" + std::string(PanelFieldName(group.Field));
      c.Edits = {{group.Field, row.Text}};
      c.Message = row.*group.Outcome;
      // The messages of reading name their field; the formula is not read.
      if (group.Field != PanelField::EditRov &&
          (c.Message == msg::kBadNumber || c.Message == msg::kFloatOverflow)) {
        c.Field = group.Field;
      }
      cases.push_back(std::move(c));
    }
  }
  for (BadInputCase& c : SpecialCases()) cases.push_back(std::move(c));
  return cases;
}

// One engine context for all cases, as the program has one view window;
// each case starts from the state the window has when it opens.
class BadInputTest : public testing::TestWithParam<BadInputCase> {
 protected:
  static void SetUpTestSuite() { context_ = new EngineContext(); }
  static void TearDownTestSuite() {
    delete context_;
    context_ = nullptr;
  }
  void SetUp() override {
    context_->View = ViewState();
    context_->Store.TriangleCount = 0;
    PrepareViewWindow(*context_);
  }

  static EngineContext* context_;
};

EngineContext* BadInputTest::context_ = nullptr;

TEST_P(BadInputTest, GivesAPictureOrItsMessage) {
  const BadInputCase& c = GetParam();
  PanelFields fields = BasePanel();
  for (const auto& [field, text] : c.Edits) FieldText(fields, field) = text;

  const StartResult result = RunStartPipeline(fields, PictureOptions(), *context_);
  EXPECT_EQ(result.Message, c.Message);
  EXPECT_EQ(result.HasField, c.Field.has_value());
  if (c.Field && result.HasField) {
    EXPECT_EQ(PanelFieldName(result.Field), PanelFieldName(*c.Field));
  }
  EXPECT_TRUE(test::EndedCleanly(result, *context_));
}

INSTANTIATE_TEST_SUITE_P(Panel, BadInputTest, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<BadInputCase>& info) {
                           return info.param.Name;
                         });

}  // namespace
}  // namespace isoshade
