// The small pieces under the forms: the colour value, the error box caption,
// the pacing of repaints and the copy of the picture into the form painted.
#include <QtTest>
#include <chrono>
#include <random>

#include "base/messages.h"
#include "gui/color_value.h"
#include "gui/copy_to_rgb32.h"
#include "gui/error_caption.h"
#include "gui/error_explanation.h"
#include "gui/qt_text.h"
#include "gui/repaint_pacer.h"

namespace isoshade {

// Checks each helper by calling it directly with made-up input, so no window is opened and no real
// time passes. The tests share no members: each builds its own view, pacer or bitmap, so they can
// run in any order. Three of them are fed by a slot of the same name ending in _data, which Qt
// Test runs first and whose rows then each give one separate call of the test.
class GuiHelpersTest : public QObject {
  Q_OBJECT

 private slots:
  // The names and types given here must match the QFETCH lines of the test, which look a column up
  // by name and check its type.
  void colorValueRoundTrip_data() {
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    // Red is the lowest byte, then green, then blue. Three different parts, 10, 150 and 255, show
    // up any two channels swapped, which white and black cannot.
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
    QCOMPARE(int{view.Surface.Red}, red);
    QCOMPARE(int{view.Surface.Green}, green);
    QCOMPARE(int{view.Surface.Blue}, blue);
    // Packing the three bytes again must give the number that was set, so the two functions are
    // held to be inverses.
    QCOMPARE(SurfaceColorValue(view), value);
  }

  void errorCaption() {
    for (std::string_view fault :
         {msg::kFloatOverflow, msg::kFloatDivisionByZero, msg::kFloatInvalid}) {
      QCOMPARE(ErrorCaption(fault), std::string_view("isoshade"));
    }
    // The last text is no known message: it pins "Error" as the caption for whatever is not one of
    // the three floating-point faults.
    for (std::string_view message : {msg::kBadExpression, msg::kBadNumber, msg::kBadLogArgument,
                                     msg::kDivisionByZero, std::string_view("anything")}) {
      QCOMPARE(ErrorCaption(message), std::string_view("Error"));
    }
  }

  // The box shows the meaning's first sentence first, the message exactly
  // as the engine words it under it, and the rest of the explanation
  // without that sentence; an English message stays as it is.
  void errorBoxPutsTheMeaningFirst_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informative");
    const QString czech = QString::fromUtf8("Nepřípustný argument logaritmu");
    QTest::newRow("two sentences")
        << ToQString(msg::kBadNumber)
        << "<p><b>A number is malformed: in the formula (such as 1..2) or in a field (such as "
           "1,5, 1e, or a space after the digits).</b></p><p>Chybne cislo</p>"
        << "<p>A field takes spaces before it, a sign, digits with at most one point, and an "
           "exponent such as 1e3 or 2.5E-4.</p><p>The field: x1 of the 2-D Scale.</p>";
    QTest::newRow("one sentence, in Czech with diacritics")
        << czech
        << "<p><b>The logarithm of zero or of a negative number, at a point of the "
           "grid.</b></p><p>" +
               czech + "</p>"
        << QString();
    // Only one paragraph is expected, without markup. The null QString expected here also equals
    // an empty one.
    QTest::newRow("English already")
        << "cannot write 'a.png': No space left on device"
        << "cannot write 'a.png': No space left on device" << QString();
  }
  void errorBoxPutsTheMeaningFirst() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QFETCH(QString, informative);
    // Only the malformed number is explained with a panel field, which is where the closing
    // sentence "The field: x1 of the 2-D Scale." of its row comes from. The other rows use the
    // call without a field.
    const QString explanation =
        message == ToQString(msg::kBadNumber)
            ? ErrorExplanation(message.toStdString(), PanelField::EditX1, "")
            : ErrorExplanation(message.toStdString());
    const ErrorBoxTexts box = LayOutErrorBox(message, explanation);
    QCOMPARE(box.Text, text);
    QCOMPARE(box.Informative, informative);
  }

  void repaintPacerKeepsTheMinimumInterval() {
    using namespace std::chrono_literals;
    // Times are passed in as plain values counted from here, so the result does not depend on the
    // machine's speed.
    const RepaintPacer::Clock::time_point start{};
    RepaintPacer pacer(15ms, start);
    QVERIFY(!pacer.Due(start + 5ms));
    QVERIFY(pacer.Due(start + 15ms));   // a whole interval since the start
    QVERIFY(!pacer.Due(start + 29ms));  // counted from the last repaint
    // 16 ms after the repaint at 15. The refusal at 29 must not have restarted the count, or only
    // 2 ms would have passed.
    QVERIFY(pacer.Due(start + 31ms));
    // The same instant again is refused, since the true answer just before restarted the interval.
    QVERIFY(!pacer.Due(start + 31ms));
  }

  void repaintPacerWithoutIntervalRepaintsEveryTime() {
    const RepaintPacer::Clock::time_point start{};
    RepaintPacer pacer(RepaintPacer::Clock::duration::zero(), start);
    QVERIFY(pacer.Due(start));
    // No time has passed since the last repaint, yet zero elapsed satisfies a zero interval.
    QVERIFY(pacer.Due(start));
  }

  // Every byte of the bitmap random; only the rectangle's pixels (clipped)
  // change, each to its own colour, and no read or write leaves either
  // picture (the sanitizer build checks the last pixel of the last row).
  void copyToRgb32_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("area");
    QTest::newRow("one pixel") << QSize(1, 1) << QRect(0, 0, 1, 1);
    // Five pixels take 15 bytes and seven take 21, neither a multiple of four, unlike the 1500
    // bytes of a 500-pixel row.
    QTest::newRow("padded rows, whole") << QSize(5, 4) << QRect(0, 0, 5, 4);
    QTest::newRow("padded rows, inner part") << QSize(7, 6) << QRect(2, 1, 3, 4);
    QTest::newRow("last column only") << QSize(7, 6) << QRect(6, 0, 1, 6);
    QTest::newRow("picture, whole") << QSize(500, 500) << QRect(0, 0, 500, 500);
    QTest::newRow("picture, bottom right corner") << QSize(500, 500) << QRect(480, 490, 20, 10);
    // Covers x from -20 to 79 and y from 450 to 549, so only x 0 to 79 and y 450 to 499 may
    // change.
    QTest::newRow("partly outside") << QSize(500, 500) << QRect(-20, 450, 100, 100);
    // Starts at x = 500, one past the last column, 499, to catch a clip that is off by one.
    QTest::newRow("wholly outside") << QSize(500, 500) << QRect(500, 0, 10, 10);
    QTest::newRow("empty") << QSize(500, 500) << QRect(10, 10, 0, 5);
  }
  void copyToRgb32() {
    QFETCH(QSize, size);
    QFETCH(QRect, area);
    Bitmap24 bitmap(size.width(), size.height());
    // The fixed seed gives the same bytes on each run, so a failing pixel can be reproduced.
    std::mt19937 random(12345);
    for (int y = 0; y < bitmap.Height(); ++y) {
      for (int i = 0; i < 3 * bitmap.Width(); ++i) {
        bitmap.Row(y)[i] = static_cast<std::uint8_t>(random());
      }
    }
    const QRgb untouched = qRgb(1, 2, 3);
    QImage image(size, QImage::Format_RGB32);
    image.fill(untouched);
    CopyToRgb32(bitmap, area, image);
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        const std::uint8_t* pixel = bitmap.Row(y) + 3 * x;
        // The bitmap stores blue, green, red, hence the reversed indexes. The area needs no
        // clipping here because x and y stay inside the picture.
        const QRgb expected = area.contains(x, y) ? qRgb(pixel[2], pixel[1], pixel[0]) : untouched;
        // A plain comparison, with QFAIL naming the first wrong pixel, keeps the check macros out
        // of a loop of up to 250,000 pixels.
        if (image.pixel(x, y) != expected) {
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
      }
    }
  }

  void copyToRgb32KeepsWithinASmallerImageAndLeavesOtherFormats() {
    Bitmap24 bitmap(8, 8);
    for (int y = 0; y < 8; ++y) std::fill_n(bitmap.Row(y), 24, std::uint8_t{40});
    QImage smaller(4, 3, QImage::Format_RGB32);
    smaller.fill(Qt::black);
    CopyToRgb32(bitmap, QRect(0, 0, 8, 8), smaller);
    // The last pixel of the 4 by 3 image: the copy reaches its edge although bitmap and area are
    // larger.
    QCOMPARE(smaller.pixel(3, 2), qRgb(40, 40, 40));
    QImage other(8, 8, QImage::Format_ARGB32);
    other.fill(Qt::black);
    CopyToRgb32(bitmap, QRect(0, 0, 8, 8), other);
    // ARGB32 also has 32 bits a pixel and the sizes match, so only the format can be why the image
    // stays black.
    QCOMPARE(other.pixel(3, 2), qRgb(0, 0, 0));
  }
};

}  // namespace isoshade

// Makes a main without an application object, which is enough because no test here creates a
// widget or needs an event loop.
QTEST_APPLESS_MAIN(isoshade::GuiHelpersTest)
#include "gui_helpers_test.moc"
