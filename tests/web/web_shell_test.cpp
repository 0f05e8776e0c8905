// The web shell's own rules, natively: the turn of a drag, the wording of a
// run's message and the picture as the canvas takes it. The page itself is
// tested in Chromium (page_test.py).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/message_meaning.h"
#include "app/turn_by_drag.h"
#include "base/messages.h"
#include "raster/bitmap24.h"
#include "web/rgba_picture.h"
#include "web/run_message_text.h"

namespace isoshade::web {
namespace {

TEST(TurnByDrag, TurnsHalfADegreePerPixelWithShortTexts) {
  struct Case {
    double Alfa, Beta;
    int Dx, Dy;
    const char* WantAlfa;
    const char* WantBeta;
  };
  const Case cases[] = {
      {30.0, 20.0, 0, 0, "30", "20"},
      {30.0, 20.0, 60, 20, "0", "30"},        // right: Alfa falls; down: Beta rises
      {30.0, 20.0, -3, -41, "31.5", "-0.5"},  // left and up
      {0.1, 0.2, 1, 1, "-0.4", "0.7"},        // sums whose rounding must not show
      {359.7, -89.9, -2, 3, "360.7", "-88.4"},
  };
  for (const Case& c : cases) {
    const DragAngles angles = TurnByDrag(c.Alfa, c.Beta, c.Dx, c.Dy);
    EXPECT_EQ(angles.Alfa, c.WantAlfa) << c.Alfa << " " << c.Dx;
    EXPECT_EQ(angles.Beta, c.WantBeta) << c.Beta << " " << c.Dy;
  }
}

TEST(WordRunMessage, NamesTheFieldOrThePlaceInTheFormula) {
  const RunMessageText field =
      WordRunMessage(msg::kBadNumber, true, PanelField::EditDefY2, "x^2+y^2-1");
  EXPECT_EQ(field.Message, msg::kBadNumber);
  EXPECT_EQ(field.Meaning, MeaningOf(msg::kBadNumber));
  EXPECT_EQ(field.Field, "The field: " + std::string(PanelFieldTitle(PanelField::EditDefY2)) + ".");
  EXPECT_EQ(field.FormulaStop, 0);

  const RunMessageText stray =
      WordRunMessage(msg::kBadExpression, false, PanelField::EditRov, "x*2+\xC3\xA9");
  EXPECT_TRUE(stray.Field.empty());
  EXPECT_EQ(stray.FormulaStop, 5);
  EXPECT_FALSE(stray.FormulaEndedEarly);

  const RunMessageText early =
      WordRunMessage(msg::kEvalBadExpression, false, PanelField::EditRov, "x^2+");
  EXPECT_EQ(early.FormulaStop, 5);
  EXPECT_TRUE(early.FormulaEndedEarly);
}

TEST(WordRunMessage, AddsNothingToAnEnglishMessage) {
  const RunMessageText text =
      WordRunMessage(msg::kPictureTooLarge, false, PanelField::EditRov, "x");
  EXPECT_EQ(text.Message, msg::kPictureTooLarge);
  EXPECT_TRUE(text.Meaning.empty());
  EXPECT_TRUE(text.Field.empty());
  EXPECT_EQ(text.FormulaStop, 0);
}

TEST(CopyToRgba, SwapsBlueAndRedAndDropsThePadding) {
  // 3 pixels wide: 9 bytes of a row padded to 12.
  Bitmap24 bitmap(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      std::uint8_t* pixel = bitmap.Row(y) + 3 * x;
      pixel[0] = static_cast<std::uint8_t>(10 * y + x);  // blue
      pixel[1] = 100;
      pixel[2] = static_cast<std::uint8_t>(200 + x);  // red
    }
  }
  std::vector<std::uint8_t> rgba(5, 7);
  CopyToRgba(bitmap, rgba);
  const std::vector<std::uint8_t> want = {
      200, 100, 0,  255, 201, 100, 1,  255, 202, 100, 2,  255,
      200, 100, 10, 255, 201, 100, 11, 255, 202, 100, 12, 255,
  };
  EXPECT_EQ(rgba, want);
}

}  // namespace
}  // namespace isoshade::web
