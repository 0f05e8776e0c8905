#include "app/message_meaning.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/parse_real.h"
#include "base/messages.h"

namespace isoshade {
namespace {

TEST(MessageMeaning, EveryMessageOfARunAndOfAnExportHasItsOwnMeaning) {
  std::set<std::string_view> meanings;
  for (const std::string_view message : kRunMessages) {
    const std::string_view meaning = MeaningOf(message);
    EXPECT_FALSE(meaning.empty()) << message;
    EXPECT_TRUE(meanings.insert(meaning).second) << "shared meaning: " << message;
  }
  EXPECT_FALSE(MeaningOf(msg::kBadResolution).empty());
  // The picture options' messages are English and name their field.
  for (const std::string_view english : {msg::kBadPictureSize, msg::kBadSmooth, msg::kBadAmbient,
                                         msg::kDrawnSideTooLarge, msg::kPictureTooLarge}) {
    EXPECT_TRUE(MeaningOf(english).empty()) << english;
  }
  EXPECT_TRUE(MeaningOf("Chybny").empty());  // only whole messages
}

// Every meaning splits into a first sentence, shown first, and the rest,
// which together give it back whole.
TEST(MessageMeaning, SplitsIntoAHeadlineAndTheRest) {
  for (const MessageMeaning& entry : kMessageMeanings) {
    const std::string_view headline = MeaningHeadline(entry.Meaning);
    const std::string_view rest = MeaningRest(entry.Meaning);
    ASSERT_FALSE(headline.empty()) << entry.Message;
    EXPECT_EQ(headline.back(), '.') << entry.Message;
    EXPECT_EQ(std::string(headline) + (rest.empty() ? "" : " ") + std::string(rest), entry.Meaning)
        << entry.Message;
  }
  EXPECT_EQ(MeaningHeadline(MeaningOf(msg::kBadNumber)),
            "A number is malformed: in the formula (such as 1..2) or in a field (such as 1,5, 1e, "
            "or a space after the digits).");
  EXPECT_EQ(MeaningRest(MeaningOf(msg::kDivisionByZero)), "");
}

// The malformed number's meaning gives the fields' rule as the fields read
// it: its examples of malformed texts are refused, its examples of
// exponents are read.
TEST(MessageMeaning, TheNumberRuleIsHowTheFieldsRead) {
  const std::string meaning(MeaningOf(msg::kBadNumber));
  for (const char* malformed : {"1,5", "1e"}) {
    EXPECT_NE(meaning.find(malformed), std::string::npos) << malformed;
    EXPECT_NE(ParseReal(malformed).ErrorPosition, 0) << malformed;
  }
  EXPECT_NE(meaning.find("a space after the digits"), std::string::npos);
  EXPECT_NE(ParseReal("1 ").ErrorPosition, 0);
  for (const char* read : {"1e3", "2.5E-4"}) {
    EXPECT_NE(meaning.find(read), std::string::npos) << read;
    EXPECT_EQ(ParseReal(read).ErrorPosition, 0) << read;
  }
  EXPECT_EQ(ParseReal("  -.5").ErrorPosition, 0);  // spaces before, a sign, a point
}

TEST(MessageMeaning, EveryFieldHasATitle) {
  std::set<std::string_view> titles;
  for (int i = 0; i < kPanelFieldCount; ++i) {
    const std::string_view title = PanelFieldTitle(static_cast<PanelField>(i));
    EXPECT_FALSE(title.empty()) << i;
    EXPECT_TRUE(titles.insert(title).second) << title;
  }
}

TEST(FormulaStop, IsWhereReadingStopped) {
  struct Case {
    const char* Formula;
    std::string_view Message;
    std::optional<std::size_t> Stop;
  };
  const Case cases[] = {
      {"x+xy", msg::kBadExpression, 2},              // an unknown word, at its start
      {"x^^2", msg::kBadExpression, 2},              // the second operator
      {"sin(x", msg::kBadExpression, 5},             // a '(' never closed: the end
      {"", msg::kBadExpression, 0},                  // nothing to read
      {"x+1..2", msg::kBadNumber, 2},                // a malformed number, at its start
      {"x+", msg::kEvalBadExpression, 2},            // no operand when evaluated: the end
      {"x+xy", msg::kBadNumber, std::nullopt},       // not the formula's message
      {"x^2-1", msg::kBadExpression, std::nullopt},  // it compiles
      {"x+xy", msg::kDivisionByZero, std::nullopt},  // not about the text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormulaStop(c.Formula, c.Message), c.Stop) << c.Formula << " / " << c.Message;
  }
}

}  // namespace
}  // namespace isoshade
