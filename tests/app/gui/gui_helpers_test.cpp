// The small pieces under the forms: the colour value, the error box caption
// and the pacing of repaints.
#include <QtTest>
#include <chrono>

#include "app/gui/color_value.h"
#include "app/gui/error_caption.h"
#include "app/gui/repaint_pacer.h"
#include "app/messages.h"

namespace isoshade {

class GuiHelpersTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before colorValueRoundTrip and runs that slot once per row; column names
  // and types must match its QFETCH lines.
  void colorValueRoundTrip_data() {
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    // Red sits in the lowest byte, then green, then blue: 10 + 38400 + 16711680 = 16750090.
    QTest::newRow("default surface") << uint{10 + 256 * 150 + 65536 * 255} << 10 << 150 << 255;
    QTest::newRow("pure red") << uint{255} << 255 << 0 << 0;
    QTest::newRow("pure green") << uint{255 * 256} << 0 << 255 << 0;
    QTest::newRow("pure blue") << uint{255 * 65536} << 0 << 0 << 255;
    QTest::newRow("white") << uint{16777215} << 255 << 255 << 255;
    QTest::newRow("black") << uint{0} << 0 << 0 << 0;
  }
  void colorValueRoundTrip() {
    QFETCH(uint, value);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    ViewState view;
    SetSurfaceColor(view, value);
    // QCOMPARE needs both sides of one type, and the braces reject a component type that could not
    // fit an int.
    QCOMPARE(int{view.SurfaceRed}, red);
    QCOMPARE(int{view.SurfaceGreen}, green);
    QCOMPARE(int{view.SurfaceBlue}, blue);
    QCOMPARE(SurfaceColorValue(view), value);
  }

  void errorCaption() {
    for (std::string_view fault :
         {msg::kFloatOverflow, msg::kFloatDivisionByZero, msg::kFloatInvalid}) {
      QCOMPARE(ErrorCaption(fault), std::string_view("isoshade"));
    }
    // The last entry is no known message, so "Error" is also the caption for arbitrary text.
    for (std::string_view message : {msg::kBadExpression, msg::kBadNumber, msg::kBadLogArgument,
                                     msg::kDivisionByZero, std::string_view("anything")}) {
      QCOMPARE(ErrorCaption(message), std::string_view("Error"));
    }
  }

  void repaintPacerKeepsTheMinimumInterval() {
    using namespace std::chrono_literals;
    // Times are passed in, so the test never sleeps.
    const RepaintPacer::Clock::time_point start{};
    RepaintPacer pacer(15ms, start);
    QVERIFY(!pacer.Due(start + 5ms));
    QVERIFY(pacer.Due(start + 15ms));   // a whole interval since the start
    QVERIFY(!pacer.Due(start + 29ms));  // counted from the last repaint
    // 16 ms after the repaint at 15; had the refused call at 29 moved the mark, only 2 ms would
    // have passed.
    QVERIFY(pacer.Due(start + 31ms));
    // A granted call moves the mark itself, so the same instant is refused.
    QVERIFY(!pacer.Due(start + 31ms));
  }

  void repaintPacerWithoutIntervalRepaintsEveryTime() {
    const RepaintPacer::Clock::time_point start{};
    RepaintPacer pacer(RepaintPacer::Clock::duration::zero(), start);
    // Zero elapsed meets a zero interval, so the comparison must include equality.
    QVERIFY(pacer.Due(start));
    QVERIFY(pacer.Due(start));
  }
};

}  // namespace isoshade

QTEST_APPLESS_MAIN(isoshade::GuiHelpersTest)
#include "gui_helpers_test.moc"
