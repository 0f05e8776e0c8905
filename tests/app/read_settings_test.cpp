// Reading the settings from the panel's texts: the defaults, values that are
// stored as typed, and the stop at the first malformed or overflowing field,
// which keeps the values before it and leaves the rest untouched.
#include "app/read_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/panel_fields.h"
#include "base/messages.h"

namespace isoshade {
namespace {

// A whole number, so the int field NodalPoints holds it exactly too; no default or case below
// stores 777, so a field still at 777 was not written.
constexpr double kOld = 777.0;  // what every field held before the read

// The value a field was stored in (the formula is checked separately).
double StoredValue(const RenderSettings& s, const ViewState& v, PanelField field) {
  switch (field) {
    case PanelField::EditRov:
      break;  // text, compared on its own
    case PanelField::EditX1:
      return v.WinX1;
    case PanelField::EditX2:
      return v.WinX2;
    case PanelField::EditY1:
      return v.WinY1;
    case PanelField::EditY2:
      return v.WinY2;
    case PanelField::EditDefX1:
      return s.DefX1;
    case PanelField::EditDefX2:
      return s.DefX2;
    case PanelField::EditDefY1:
      return s.DefY1;
    case PanelField::EditDefY2:
      return s.DefY2;
    case PanelField::EditDefZ1:
      return s.DefZ1;
    case PanelField::EditDefZ2:
      return s.DefZ2;
    // The int widens to double without loss, so even 2147483647 compares exactly.
    case PanelField::EditNodalPoints:
      return s.NodalPoints;
    case PanelField::EditAlfa:
      return s.Alfa;
    case PanelField::EditBeta:
      return s.Beta;
    case PanelField::EditAlfaLight:
      return v.AlfaLight;
    case PanelField::EditBetaLight:
      return v.BetaLight;
    case PanelField::EditD:
      return v.CenterDist;
    case PanelField::EditParamK:
      return v.ParamK;
    case PanelField::EditParamN:
      return v.ParamN;
    case PanelField::EditParamR:
      return v.ParamR;
    case PanelField::EditParamS:
      return v.ParamS;
    case PanelField::EditParamT:
      return v.ParamT;
  }
  // Reached for EditRov, whose text has no numeric value; the loop over the fields starts at 1 to
  // pass it by.
  return 0.0;
}

// GoogleTest builds a new fixture for each test and each parameter, so every read starts from the
// marker values and no result carries over.
class ReadSettingsTest : public ::testing::Test {
 protected:
  // Every field that the read may touch, and a few it must not, hold kOld.
  ReadSettingsTest() {
    settings.Formula = "old";
    settings.DefX1 = settings.DefX2 = settings.DefY1 = settings.DefY2 = kOld;
    settings.DefZ1 = settings.DefZ2 = kOld;
    settings.NodalPoints = static_cast<int>(kOld);
    settings.Alfa = settings.Beta = kOld;
    view.WinX1 = view.WinX2 = view.WinY1 = view.WinY2 = kOld;
    view.AlfaLight = view.BetaLight = view.CenterDist = kOld;
    view.ParamK = view.ParamN = view.ParamR = view.ParamS = view.ParamT = kOld;
    // These four have no panel field. ExpectOthersUntouched compares them after a read, so a
    // marker changed here must change there too.
    view.MapScaleX = view.StepZ = view.SampleX = kOld;
    view.Surface.Green = 77;
  }

  // Reads the default panel with one field replaced.
  ReadSettingsResult ReadWith(PanelField field, std::string_view text) {
    // Every other field keeps its valid default text, so a failure can come only from the replaced
    // one. The result goes into the fixture's own settings and view, where the test then looks.
    PanelFields fields = DefaultPanelFields();
    FieldText(fields, field) = std::string(text);
    return ReadSettings(fields, settings, view);
  }

  void ExpectOthersUntouched() const {
    EXPECT_EQ(view.MapScaleX, kOld);
    EXPECT_EQ(view.StepZ, kOld);
    EXPECT_EQ(view.SampleX, kOld);
    EXPECT_EQ(view.Surface.Green, 77);
  }

  RenderSettings settings;
  ViewState view;
};

TEST_F(ReadSettingsTest, DefaultPanelGivesTheListedValues) {
  const ReadSettingsResult result = ReadSettings(DefaultPanelFields(), settings, view);
  EXPECT_EQ(result.Message, "");
  EXPECT_EQ(settings.Formula, "-5*(x^2*y+x^2*z+y^2*x+y^2*z+z^2*x+z^2*y)+2*(x*y+x*z+y*z)");
  EXPECT_EQ(view.WinX1, -1.5);
  EXPECT_EQ(view.WinX2, 1.5);
  EXPECT_EQ(view.WinY1, -1.5);
  EXPECT_EQ(view.WinY2, 1.5);
  for (const double lower : {settings.DefX1, settings.DefY1, settings.DefZ1}) {
    // The bounds are rounded to 40 significant bits before they are stored. For 1.1 the step is
    // 2^-39, about 1.8e-12, and the nearest multiple lies 3.638e-13 above 1.1, hence the odd
    // digits.
    EXPECT_EQ(lower, -1.1000000000003638);
  }
  for (const double upper : {settings.DefX2, settings.DefY2, settings.DefZ2}) {
    EXPECT_EQ(upper, 1.1000000000003638);
  }
  EXPECT_EQ(settings.NodalPoints, 25);
  EXPECT_EQ(settings.Alfa, 60.0);
  EXPECT_EQ(settings.Beta, 25.0);
  EXPECT_EQ(view.AlfaLight, 30.0);
  EXPECT_EQ(view.BetaLight, 30.0);
  EXPECT_EQ(view.CenterDist, 15.0);
  for (const double parameter : {view.ParamK, view.ParamN, view.ParamR, view.ParamS, view.ParamT}) {
    // The fields held 777 before, so the zeros were written by the read and are not leftovers.
    EXPECT_EQ(parameter, 0.0);
  }
  ExpectOthersUntouched();
}

struct StoredCase {
  PanelField Field;
  const char* Text;
  // A double for every field, NodalPoints included, to match what StoredValue returns.
  double Stored;
};

// GoogleTest finds this overload by argument type and prints the field and its text for a failing
// case; without it the struct would appear as raw bytes.
void PrintTo(const StoredCase& c, std::ostream* os) {
  *os << PanelFieldName(c.Field) << " '" << c.Text << '\'';
}

// Joins the fixture with a parameter, so the TEST_P bodies can use ReadWith, settings and view
// directly.
class ReadSettingsStores : public ReadSettingsTest,
                           public ::testing::WithParamInterface<StoredCase> {};

TEST_P(ReadSettingsStores, TheConvertedValue) {
  const StoredCase& c = GetParam();
  // An empty message is the sign of success, so "e5" and "." count as well-formed and store 0.
  EXPECT_EQ(ReadWith(c.Field, c.Text).Message, "");
  EXPECT_EQ(StoredValue(settings, view, c.Field), c.Stored);
}

// The window and domain bounds are narrowed: 0.1 is rounded to a multiple of 2^-43 and gains
// 2.274e-14. The node count takes "$" as a hexadecimal prefix, so "$19" is 1*16 + 9 = 25, and a
// negative count is stored as typed, since the read does not check its range.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadSettingsStores,
    ::testing::Values(StoredCase{PanelField::EditX1, " 2.5", 2.5},
                      StoredCase{PanelField::EditDefX1, "1e-39", 0.0},  // below 2^-128
                      StoredCase{PanelField::EditDefY2, "0.1", 0.10000000000002274},
                      StoredCase{PanelField::EditDefZ1, "e5", 0.0},
                      StoredCase{PanelField::EditY2, ".", 0.0},
                      StoredCase{PanelField::EditNodalPoints, "$19", 25},
                      StoredCase{PanelField::EditNodalPoints, "-4", -4},
                      StoredCase{PanelField::EditNodalPoints, "2147483647", 2147483647},
                      // The angles and the distance are not narrowed.
                      StoredCase{PanelField::EditAlfa, "0.1", 0.1},
                      StoredCase{PanelField::EditAlfa, "1e39", 1e39},
                      StoredCase{PanelField::EditBetaLight, "-1e-39", -1e-39},
                      StoredCase{PanelField::EditD, "1e308", 1e308},
                      // The parameters too, each into its own field.
                      StoredCase{PanelField::EditParamK, "0.1", 0.1},
                      StoredCase{PanelField::EditParamN, "-2.5", -2.5},
                      StoredCase{PanelField::EditParamR, "1e39", 1e39},
                      StoredCase{PanelField::EditParamS, " 7", 7.0},
                      StoredCase{PanelField::EditParamT, "-1e-39", -1e-39}));

struct FailureCase {
  PanelField Field;
  const char* Text;
  std::string_view Message;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << PanelFieldName(c.Field) << " '" << c.Text << '\'';
}

class ReadSettingsStops : public ReadSettingsTest,
                          public ::testing::WithParamInterface<FailureCase> {};

// A second, undisturbed read of the default panel supplies the expected values for the fields
// before the faulty one. With EditX2 faulty, WinX1 must be -1.5 as in the defaults, while WinX2
// and everything after it must still be 777.
TEST_P(ReadSettingsStops, AtTheFieldAndKeepsTheOldValuesFromThere) {
  const FailureCase& c = GetParam();
  RenderSettings expectedSettings;
  ViewState expectedView;
  // Asserted, not expected: if the defaults themselves failed to read, the comparisons below would
  // mean nothing.
  ASSERT_EQ(ReadSettings(DefaultPanelFields(), expectedSettings, expectedView).Message, "");

  const ReadSettingsResult result = ReadWith(c.Field, c.Text);
  EXPECT_EQ(result.Message, c.Message);
  EXPECT_EQ(result.Field, c.Field);

  EXPECT_EQ(settings.Formula, expectedSettings.Formula);  // read before any number
  // Walks the fields by enum value, which works only while the enum order is the order of reading.
  // A new field needs its place in both, and a case in StoredValue.
  for (int i = 1; i < kPanelFieldCount; ++i) {
    const auto field = static_cast<PanelField>(i);
    // The comparison is strict, so the faulty field itself must keep its old value as well.
    const double expected =
        field < c.Field ? StoredValue(expectedSettings, expectedView, field) : kOld;
    EXPECT_EQ(StoredValue(settings, view, field), expected) << PanelFieldName(field);
  }
  ExpectOthersUntouched();
}

// A node count of 2147483648, one past the largest int, is reported as a bad number and not as an
// overflow; so is a fraction such as "25.5".
INSTANTIATE_TEST_SUITE_P(
    Malformed, ReadSettingsStops,
    ::testing::Values(FailureCase{PanelField::EditX1, "1,5", msg::kBadNumber},
                      FailureCase{PanelField::EditY2, "", msg::kBadNumber},
                      FailureCase{PanelField::EditDefY1, "-3x", msg::kBadNumber},
                      FailureCase{PanelField::EditDefZ2, "1.1 ", msg::kBadNumber},
                      FailureCase{PanelField::EditNodalPoints, "25.5", msg::kBadNumber},
                      FailureCase{PanelField::EditNodalPoints, "2147483648", msg::kBadNumber},
                      FailureCase{PanelField::EditAlfa, "abc", msg::kBadNumber},
                      FailureCase{PanelField::EditBeta, "2e", msg::kBadNumber},
                      FailureCase{PanelField::EditD, "-", msg::kBadNumber},
                      FailureCase{PanelField::EditParamK, "", msg::kBadNumber},
                      FailureCase{PanelField::EditParamN, "abc", msg::kBadNumber},
                      FailureCase{PanelField::EditParamS, "0,5", msg::kBadNumber},
                      FailureCase{PanelField::EditParamT, "1 ", msg::kBadNumber}));

// The limit depends on the field. A bound overflows from 2^127, about 1.70141183460469e38: the
// text 1.7014118346046e38 lies just below it, but rounding to 40 bits carries it up to 2^127.
// Angles, distance and parameters are plain doubles, so 1e39 is stored there and only something
// like 1e400 overflows.
INSTANTIATE_TEST_SUITE_P(
    Overflow, ReadSettingsStops,
    ::testing::Values(FailureCase{PanelField::EditX2, "1e39", msg::kFloatOverflow},
                      FailureCase{PanelField::EditDefX1, "-1e39", msg::kFloatOverflow},
                      FailureCase{PanelField::EditDefZ2, "1.7014118346046e38", msg::kFloatOverflow},
                      FailureCase{PanelField::EditAlfaLight, "1e400", msg::kFloatOverflow},
                      FailureCase{PanelField::EditD, "-1e400", msg::kFloatOverflow},
                      FailureCase{PanelField::EditParamR, "1e400", msg::kFloatOverflow},
                      FailureCase{PanelField::EditParamT, "-1e400", msg::kFloatOverflow}));

// Three fields are faulty, and the first to be assigned here is not the first to be read. EditX2
// is reported because it comes earliest in the reading order, and its message wins over the
// overflow in EditDefY2.
TEST_F(ReadSettingsTest, NamesOnlyTheFirstFaultyField) {
  PanelFields fields = DefaultPanelFields();
  fields.EditDefY2 = "1e39";
  fields.EditX2 = "1.5.";
  fields.EditBeta = "x";
  const ReadSettingsResult result = ReadSettings(fields, settings, view);
  EXPECT_EQ(result.Message, msg::kBadNumber);
  EXPECT_EQ(result.Field, PanelField::EditX2);
  EXPECT_EQ(view.WinX1, -1.5);
  EXPECT_EQ(view.WinX2, kOld);
}

TEST(PanelFields, NamesFollowTheReadOrder) {
  EXPECT_EQ(PanelFieldName(PanelField::EditRov), "EditRov");
  EXPECT_EQ(PanelFieldName(PanelField::EditNodalPoints), "EditNodalPoints");
  EXPECT_EQ(PanelFieldName(PanelField::EditD), "EditD");
  EXPECT_EQ(PanelFieldName(PanelField::EditParamK), "EditParamK");
  EXPECT_EQ(PanelFieldName(PanelField::EditParamT), "EditParamT");
  PanelFields fields;
  // FieldText gives access to the member itself, so assigning through it changes the record;
  // ReadWith depends on this to replace a field.
  FieldText(fields, PanelField::EditBetaLight) = "12";
  EXPECT_EQ(fields.EditBetaLight, "12");
  FieldText(fields, PanelField::EditParamS) = "0.5";
  EXPECT_EQ(fields.EditParamS, "0.5");
  // A record filled field by field reads its parameters as 0.
  EXPECT_EQ(fields.EditParamK, "0");
  // The range ends are kept as texts like the other fields, and a new record already has them
  // filled in.
  EXPECT_EQ(fields.ParamRanges[4].From, "-1");
  EXPECT_EQ(fields.ParamRanges[4].To, "1");
}

}  // namespace
}  // namespace isoshade
