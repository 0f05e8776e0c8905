// The control panel driven as the user drives it: its texts and colour on
// opening, the 2-D window's upper bound, Start with good and bad settings,
// the colour dialog, Exit, and what the user can do while a run draws.
#include <QtTest>
#include <string>

#include "base/messages.h"
#include "gui/qt_text.h"
#include "panel_fixture.h"
#include "trace/draw_exact_picture.h"

namespace isoshade {

class ControlPanelTest : public QObject {
  Q_OBJECT

 private:
  PanelFixture f_;

  // Tests that look at the focus widget or leave fields call this first, since Qt reports a focus
  // widget only within the active window. A QVERIFY that fails here returns from this helper
  // alone; the failure is recorded, but the calling test goes on.
  void ActivatePanel() {
    f_.panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f_.panel.get(), kDeadlineMs));
  }

  // Types text into a field and leaves it for EditAlfa, as a user would.
  void TypeAndLeave(QLineEdit* edit, const QString& text) {
    // Selecting everything first makes the typed keys replace the old text instead of adding to
    // it. The last step moves the focus on, because the tests of the upper bound depend on the
    // field being left, which setText alone would not do.
    edit->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    f_.panel->EditAlfa->setFocus(Qt::TabFocusReason);
  }

 private slots:
  void init() { f_.Open(); }
  void cleanup() { f_.Close(); }

  void opensWithDefaultTextsAndColor() {
    TControl_Panel& panel = *f_.panel;
    const PanelFields defaults = DefaultPanelFields();
    // Text and object name are both checked for each field. The names matter beyond this test:
    // aMalformedNumberFocusesItsField finds its line edits by them.
    for (int i = 0; i < kPanelFieldCount; ++i) {
      const auto field = static_cast<PanelField>(i);
      QCOMPARE(panel.Edit(field)->text(), ToQString(FieldText(defaults, field)));
      QCOMPARE(panel.Edit(field)->objectName(), ToQString(PanelFieldName(field)));
    }
    // These literals pin the defaults themselves; the loop above would still pass if a default
    // changed in DefaultPanelFields.
    QCOMPARE(panel.EditRov->text(),
             QString("-5*(x^2*y+x^2*z+y^2*x+y^2*z+z^2*x+z^2*y)+2*(x*y+x*z+y*z)"));
    // On opening the field holds the default text "1.5"; the two-decimal form "1.50" appears once
    // the bound has been computed from the other fields.
    QCOMPARE(panel.EditY2->text(), QString("1.5"));
    QVERIFY(!panel.EditY2->isEnabled());
    QCOMPARE(panel.windowTitle(), QString("Control Panel"));
    QCOMPARE(panel.Draw3D->windowTitle(), QString("f(x,y,z)=0 Shade Interpolation"));
    QVERIFY(panel.Draw3D->isVisible());

    // The indicator is filled with the surface colour, edge to edge.
    const QImage indicator = panel.ColorIndicator->pixmap().toImage();
    QCOMPARE(indicator.size(), QSize(41, 25));
    // The pixmap is 41 by 25, so (40, 24) is its last pixel; a fill one pixel short on either side
    // would miss it.
    for (QPoint p : {QPoint(0, 0), QPoint(20, 12), QPoint(40, 24)}) {
      QCOMPARE(indicator.pixelColor(p), QColor(10, 150, 255));
    }
    // No surface yet: both images are white.
    QCOMPARE(f_.CountPixels([](Rgb p) { return p != Rgb{255, 255, 255}; }), 0);
  }

  void focusStartsOnStartAndFollowsTheFormOrder() {
    ActivatePanel();
    TControl_Panel& panel = *f_.panel;
    // Start_Button stands at both ends, so the loop also checks that Tab wraps round. EditY2 is
    // absent because it is disabled and takes no focus. Each pass checks the current widget before
    // pressing Tab, so a new widget has to be added here at its place in the order.
    const QList<QWidget*> order = {
        panel.Start_Button, panel.EditAlfa,        panel.EditBeta,      panel.EditX1,
        panel.EditX2,       panel.EditY1,          panel.Exit_Button,   panel.EditRov,
        panel.EditD,        panel.EditAlfaLight,   panel.EditBetaLight, panel.EditDefX1,
        panel.EditDefX2,    panel.EditDefY1,       panel.EditDefY2,     panel.EditDefZ1,
        panel.EditDefZ2,    panel.EditNodalPoints, panel.Button1,       panel.Start_Button};
    for (qsizetype i = 0; i < order.size(); ++i) {
      QCOMPARE(QApplication::focusWidget(), order[i]);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
  }

  // The upper bound gives the vertical window the width of the horizontal one: y2 = y1 + (x2 -
  // x1). The "wider" row works out as -1 + (1 - (-2)) = 2, shown as "2.00", and 0 + (1.2345 - 0)
  // is cut to "1.23".
  void leavingAWindowFieldSetsY2_data() {
    QTest::addColumn<QString>("x1");
    QTest::addColumn<QString>("x2");
    QTest::addColumn<QString>("y1");
    QTest::addColumn<QString>("y2");
    QTest::newRow("defaults") << "-1.5"
                              << "1.5"
                              << "-1.5"
                              << "1.50";
    QTest::newRow("wider") << "-2"
                           << "1"
                           << "-1"
                           << "2.00";
    QTest::newRow("rounded to two decimals") << "0"
                                             << "1.2345"
                                             << "0"
                                             << "1.23";
    QTest::newRow("malformed text read as ParseReal gives it") << "-1x"
                                                               << "1"
                                                               << "0"
                                                               << "0.00";
  }
  void leavingAWindowFieldSetsY2() {
    QFETCH(QString, x1);
    QFETCH(QString, x2);
    QFETCH(QString, y1);
    QFETCH(QString, y2);
    ActivatePanel();
    TControl_Panel& panel = *f_.panel;
    // EditX1 is left last, when the other two fields already hold their new texts, so the final
    // value has to come from all three.
    TypeAndLeave(panel.EditX2, x2);
    TypeAndLeave(panel.EditY1, y1);
    TypeAndLeave(panel.EditX1, x1);
    QCOMPARE(panel.EditY2->text(), y2);
  }

  void startFromAWindowFieldUsesTheNewY2() {
    // 0 .. 1.2345 leaves 0 .. 1.23 as the vertical window of the run, also
    // when Start is clicked straight from the field.
    ActivatePanel();
    TControl_Panel& panel = *f_.panel;
    TypeAndLeave(panel.EditX1, "0");
    TypeAndLeave(panel.EditY1, "0");
    // This field is not left through TypeAndLeave: the click on Start has to bring the bound up to
    // date by itself before the run reads it.
    panel.EditX2->setFocus(Qt::MouseFocusReason);
    panel.EditX2->selectAll();
    QTest::keyClicks(panel.EditX2, "1.2345");
    QTest::mouseClick(panel.Start_Button, Qt::LeftButton);
    QCOMPARE(panel.RunsStarted(), 1);
    QCOMPARE(panel.EditY2->text(), QString("1.23"));
    QCOMPARE(f_.context->View.WinY1, 0.0);
    // The run must use the rounded text, not the exact sum. The tolerance only absorbs
    // floating-point error; it is far smaller than the 0.0045 between 1.23 and 1.2345.
    QVERIFY(std::abs(f_.context->View.WinY2 - 1.23) < 1e-11);
    QVERIFY(f_.dialogs->Errors.isEmpty());
  }

  void startDrawsTheDefaultSurface() {
    TControl_Panel& panel = *f_.panel;
    QTest::mouseClick(panel.Start_Button, Qt::LeftButton);
    QCOMPARE(panel.RunsStarted(), 1);
    QVERIFY(f_.dialogs->Errors.isEmpty());
    // The whole run takes place inside the click, so its results can be checked as soon as
    // mouseClick returns.
    QVERIFY(!panel.Running());
    QVERIFY(panel.Start_Button->isEnabled());
    for (QPoint corner : {QPoint(0, 0), QPoint(499, 0), QPoint(0, 499), QPoint(499, 499)}) {
      QCOMPARE(f_.Pixel(corner.x(), corner.y()), kBackground);
    }
    // The middle of the picture is covered by the lit surface.
    int surface = 0;
    for (int y = 200; y < 300; ++y) {
      for (int x = 200; x < 300; ++x) surface += IsShadeOf(f_.Pixel(x, y), kDefaultSurface);
    }
    // The square holds 100 x 100 = 10000 pixels, so more than half of them must show a shade of
    // the surface colour.
    QVERIFY2(surface > 5000, qPrintable(QString::number(surface)));
    // With no red in the default picture, the red counted in the colour tests can come only from
    // the newly chosen colour.
    QVERIFY(f_.CountShadesOf(kRed) == 0);
    // The status line under the picture tells the count; captions stay.
    QVERIFY2(panel.Draw3D->StatusLine->text().contains(
                 QRegularExpression("^[1-9][0-9]* triangles in [0-9]+ ms$")),
             qPrintable(panel.Draw3D->StatusLine->text()));
    QCOMPARE(panel.Draw3D->windowTitle(), QString("f(x,y,z)=0 Shade Interpolation"));

    // The same fields draw the same picture again.
    const std::vector<std::uint8_t> first(
        f_.context->Images.Image.Data(),
        f_.context->Images.Image.Data() + kPictureSide * f_.context->Images.Image.Stride());
    // The bytes were copied first because the second run draws into the picture again. The copy
    // spans stride times rows, so any padding at the row ends is compared too.
    panel.Plocha();
    QVERIFY(std::equal(first.begin(), first.end(), f_.context->Images.Image.Data()));
  }

  void enterInAFieldRunsStart() {
    ActivatePanel();
    TControl_Panel& panel = *f_.panel;
    panel.EditX1->setFocus(Qt::MouseFocusReason);
    panel.EditX1->selectAll();
    QTest::keyClicks(panel.EditX1, "-2");
    // Key_Return is the main key and Key_Enter the one on the keypad; both must start a run, and
    // from different fields. Here the window becomes -2 .. 1.5, which is 3.5 wide, so the upper
    // bound is -1.5 + 3.5 = 2.
    QTest::keyClick(panel.EditX1, Qt::Key_Return);
    QCOMPARE(panel.RunsStarted(), 1);
    // The field was not left, yet the run used the window it implies.
    QCOMPARE(panel.EditY2->text(), QString("2.00"));
    QCOMPARE(f_.context->View.WinY2, 2.0);
    QTest::keyClick(panel.EditNodalPoints, Qt::Key_Enter);
    QCOMPARE(panel.RunsStarted(), 2);
  }

  // The two rows fail at different stages: the first formula does not compile, while the second
  // compiles and fails only when it is evaluated.
  void failedRunsShowTheirMessageOnACleanPicture_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");
    QTest::newRow("unbalanced parenthesis") << "sin(x" << ToQString(msg::kBadExpression);
    QTest::newRow("logarithm of a negative number at the first point")
        << "ln(x)" << ToQString(msg::kBadLogArgument);
  }
  void failedRunsShowTheirMessageOnACleanPicture() {
    QFETCH(QString, formula);
    QFETCH(QString, message);
    TControl_Panel& panel = *f_.panel;
    panel.Plocha();  // a surface first, so that the clearing shows
    QVERIFY(f_.CountNotBackground() > 0);
    panel.EditRov->setText(formula);
    panel.Start_Button->click();
    // Exactly one entry also shows that the good run before it reported nothing.
    QCOMPARE(f_.dialogs->Errors.size(), 1);
    QCOMPARE(f_.dialogs->Errors[0].Caption, QString("Error"));
    QCOMPARE(f_.dialogs->Errors[0].Text, message);
    QCOMPARE(f_.CountNotBackground(), 0);
    QVERIFY(panel.Start_Button->isEnabled());
    QVERIFY(!panel.Running());
  }

  void floatingPointFaultsAreCaptionedWithTheProgramName() {
    TControl_Panel& panel = *f_.panel;
    // Equal bounds leave a window of width zero, which the run reports as a division by zero. The
    // caption is the program name here, where formula and number errors are captioned "Error".
    panel.EditX1->setText("1");
    panel.EditX2->setText("1");  // an empty 2-D window
    panel.Plocha();
    QCOMPARE(f_.dialogs->Errors.size(), 1);
    QCOMPARE(f_.dialogs->Errors[0].Caption, QString("isoshade"));
    QCOMPARE(f_.dialogs->Errors[0].Text, ToQString(msg::kFloatDivisionByZero));
    QVERIFY(f_.dialogs->Errors[0].Explanation.contains("equal bounds of the 2-D window"));
    QVERIFY(panel.Start_Button->isEnabled());
  }

  // A textbook formula with its slip: the box says where and what to
  // write, and offers the mend; OK leaves the field as typed, "Use this"
  // puts the mend there (nothing is drawn until Start), and Start draws it.
  void aRefusedFormulaOffersItsMend() {
    ActivatePanel();
    TControl_Panel& panel = *f_.panel;
    panel.EditRov->setText("2x^2+y^2+z^2-1");
    QTest::mouseClick(panel.Start_Button, Qt::LeftButton);
    QCOMPARE(f_.dialogs->Errors.size(), 1);
    QCOMPARE(f_.dialogs->Offers, QStringList{"Use this"});
    const QString& explanation = f_.dialogs->Errors[0].Explanation;
    QVERIFY2(explanation.contains("Likely: write 2*x."), qPrintable(explanation));
    QVERIFY2(explanation.contains("2*x^2+y^2+z^2-1"), qPrintable(explanation));
    QCOMPARE(panel.EditRov->text(), QString("2x^2+y^2+z^2-1"));

    f_.dialogs->OfferAnswers = {true};
    QTest::mouseClick(panel.Start_Button, Qt::LeftButton);
    QCOMPARE(f_.dialogs->Errors.size(), 2);
    QCOMPARE(panel.EditRov->text(), QString("2*x^2+y^2+z^2-1"));
    QTest::mouseClick(panel.Start_Button, Qt::LeftButton);
    QCOMPARE(f_.dialogs->Errors.size(), 2);
    QVERIFY(panel.Draw3D->StatusLine->text().contains(" triangles in "));

    // A refusal with no slip to mend offers nothing.
    panel.EditRov->setText("sin(x");
    QTest::mouseClick(panel.Start_Button, Qt::LeftButton);
    QCOMPARE(f_.dialogs->Errors.size(), 3);
    QCOMPARE(f_.dialogs->Offers.size(), 2);
  }

  void aMalformedNumberFocusesItsField_data() {
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("definition set") << "EditDefX1"
                                    << "1.1.1"
                                    << "x1 of the Definition Set";
    QTest::newRow("grid points") << "EditNodalPoints"
                                 << "25x"
                                 << "No of Grid Points";
    QTest::newRow("angle") << "EditBeta"
                           << "2,5"
                           << "the Vertical angle of the Perspective";
  }
  void aMalformedNumberFocusesItsField() {
    QFETCH(QString, fieldName);
    QFETCH(QString, text);
    QFETCH(QString, title);
    ActivatePanel();
    TControl_Panel& panel = *f_.panel;
    // The lookup goes by object name and gives null for an unknown one, so it is checked before
    // use.
    auto* edit = panel.findChild<QLineEdit*>(fieldName);
    QVERIFY(edit != nullptr);
    edit->setText(text);
    QTest::mouseClick(panel.Start_Button, Qt::LeftButton);
    QCOMPARE(f_.dialogs->Errors.size(), 1);
    QCOMPARE(f_.dialogs->Errors[0].Text, ToQString(msg::kBadNumber));
    QCOMPARE(f_.dialogs->Errors[0].Caption, QString("Error"));
    // The message as the engine words it; under it what it means and the
    // field that holds it.
    const QString& explanation = f_.dialogs->Errors[0].Explanation;
    QVERIFY2(explanation.contains("A number is malformed"), qPrintable(explanation));
    QVERIFY2(explanation.contains("The field: " + title + "."), qPrintable(explanation));
    // The click had moved the focus to Start, so the panel must have moved it back to the faulty
    // field. The whole text is selected there, ready to be typed over.
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), text);
  }

  // Garbage typed into every field at once: one message, no crash, and the
  // windows keep answering (the next run with good texts draws).
  void garbageInEveryFieldGivesOneMessageAndTheNextRunDraws_data() {
    QTest::addColumn<QString>("garbage");
    QTest::newRow("empty") << "";
    QTest::newRow("spaces") << "   ";
    QTest::newRow("symbols") << "@#!%";
    QTest::newRow("lone sign") << "-";
    // Well formed as a number, but beyond the largest double, about 1.8e308.
    QTest::newRow("huge") << "1e400";
    QTest::newRow("not a number") << "nan";
    QTest::newRow("control and high bytes") << QString::fromUtf8("\x01\xc3\xa9\x7f");
  }
  void garbageInEveryFieldGivesOneMessageAndTheNextRunDraws() {
    QFETCH(QString, garbage);
    TControl_Panel& panel = *f_.panel;
    const QList<QLineEdit*> edits = panel.findChildren<QLineEdit*>();
    // The sixteen line edits of the tab order and the disabled EditY2 make seventeen. The check
    // keeps the test from passing on an empty list.
    QVERIFY(edits.size() >= 17);
    QMap<QLineEdit*, QString> original;
    for (QLineEdit* edit : edits) {
      original[edit] = edit->text();
      edit->setText(garbage);
    }
    // Each press must add exactly one message, so a failed run may neither block the next one nor
    // report several fields at once.
    for (int press = 0; press < 3; ++press) {
      QTest::mouseClick(panel.Start_Button, Qt::LeftButton);
      QCOMPARE(f_.dialogs->Errors.size(), press + 1);
      QVERIFY(!f_.dialogs->Errors.back().Text.isEmpty());
      QVERIFY(panel.Start_Button->isEnabled());
      QVERIFY(!panel.Running());
    }
    for (QLineEdit* edit : edits) edit->setText(original[edit]);
    QTest::mouseClick(panel.Start_Button, Qt::LeftButton);
    // Still three: the run with the restored texts added no error.
    QCOMPARE(f_.dialogs->Errors.size(), 3);
    QVERIFY(f_.CountNotBackground() > 0);
  }

  void colorDialog() {
    TControl_Panel& panel = *f_.panel;
    // Cancel keeps the colour.
    f_.dialogs->ColorAnswers = {std::nullopt};
    panel.Button1->click();
    QCOMPARE(f_.dialogs->ColorDialogInitial, QColor(10, 150, 255));
    QCOMPARE(f_.context->View.Surface.Red, 10);
    QCOMPARE(f_.context->View.Surface.Green, 150);
    QCOMPARE(f_.context->View.Surface.Blue, 255);
    QCOMPARE(panel.ColorIndicator->pixmap().toImage().pixelColor(20, 12), QColor(10, 150, 255));

    // Pure red.
    f_.dialogs->ColorAnswers = {QColor(255, 0, 0)};
    panel.Button1->click();
    QCOMPARE(f_.context->View.Surface.Red, 255);
    QCOMPARE(f_.context->View.Surface.Green, 0);
    QCOMPARE(f_.context->View.Surface.Blue, 0);
    QCOMPARE(panel.ColorIndicator->pixmap().toImage().pixelColor(40, 24), QColor(255, 0, 0));

    panel.Plocha();
    QVERIFY(f_.CountShadesOf(kRed) > 5000);
    QCOMPARE(f_.CountShadesOf(kDefaultSurface), 0);
  }

  void aColorChosenDuringARunPaintsTheRestOfTheTriangles() {
    TControl_Panel& panel = *f_.panel;
    f_.dialogs->ColorAnswers = {QColor(255, 0, 0)};
    // The callback has to be set before Plocha, which calls it from inside the run; the click on
    // the colour button therefore arrives while triangles are still being drawn.
    f_.AtFirstProgressPoint([&] { panel.Button1->click(); });
    panel.Plocha();
    QVERIFY(f_.dialogs->Errors.isEmpty());
    // The first hundred triangles kept the old colour, the rest took red.
    QVERIFY(f_.CountShadesOf(kDefaultSurface) > 0);
    QVERIFY(f_.CountShadesOf(kRed) > 5000);
    QCOMPARE(panel.ColorIndicator->pixmap().toImage().pixelColor(20, 12), QColor(255, 0, 0));
  }

  void aSecondStartDuringARunStopsItAndStartsAfresh_data() {
    QTest::addColumn<bool>("greyed");
    QTest::newRow("Start shown inactive") << true;
    QTest::newRow("a run too short to grey Start") << false;
  }
  void aSecondStartDuringARunStopsItAndStartsAfresh() {
    QFETCH(bool, greyed);
    TControl_Panel& panel = *f_.panel;
    panel.Plocha();
    const int wholeSurface = f_.CountNotBackground();
    if (greyed) panel.SetBusyDelay(std::chrono::steady_clock::duration::zero());
    bool sawRun = false;
    f_.AtFirstProgressPoint([&] {
      sawRun = true;
      QVERIFY(panel.Running());
      QCOMPARE(panel.Start_Button->isEnabled(), !greyed);
      QCOMPARE(panel.Draw3D->CancelButton->isVisible(), greyed);
      // However many presses, one new run once this one has stopped.
      QTest::mouseClick(panel.Start_Button, Qt::LeftButton);
      panel.Start_Button->click();
      QTest::keyClick(panel.EditRov, Qt::Key_Return);
      panel.Plocha();
      QCOMPARE(panel.RunsStarted(), 2);
    });
    QTest::mouseClick(panel.Start_Button, Qt::LeftButton);
    QVERIFY(sawRun);
    QCOMPARE(panel.RunsStarted(), 3);
    QVERIFY(panel.Start_Button->isEnabled());
    QVERIFY(!panel.Draw3D->CancelButton->isVisible());
    QCOMPARE(QApplication::focusWidget(), panel.Start_Button);  // back where the click put it
    QVERIFY(!panel.Running());
    // The new run drew the whole surface and says so.
    QCOMPARE(f_.CountNotBackground(), wholeSurface);
    QVERIFY(panel.Draw3D->StatusLine->text().endsWith(" ms"));
    QVERIFY(panel.Draw3D->StatusLine->text().contains("triangles"));
  }

  // Cancel, Esc in either window and a press on the picture each stop a
  // long run at its next progress point: what was drawn stays, the status
  // line says how far the run came, and the next Start draws afresh.
  void cancelStopsALongRunWithinAHundredTrianglesOrATile_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("exact");
    for (const bool exact : {false, true}) {
      const char* view = exact ? " (exact)" : "";
      for (const char* how : {"Cancel", "Esc in the view", "Esc in the panel", "press"}) {
        QTest::newRow((std::string(how) + view).c_str()) << QString(how) << exact;
      }
    }
  }
  void cancelStopsALongRunWithinAHundredTrianglesOrATile() {
    QFETCH(QString, how);
    QFETCH(bool, exact);
    TControl_Panel& panel = *f_.panel;
    panel.ExactCheck->setChecked(exact);
    panel.Plocha();
    const int wholeSurface = f_.CountNotBackground();
    QVERIFY(wholeSurface > 20000);
    panel.SetBusyDelay(std::chrono::steady_clock::duration::zero());
    QString progress;
    f_.AtFirstProgressPoint([&] {
      progress = panel.Draw3D->StatusLine->text();
      QVERIFY(!panel.Start_Button->isEnabled());
      QVERIFY(panel.Draw3D->CancelButton->isVisible());
      if (how == "Cancel") {
        QTest::mouseClick(panel.Draw3D->CancelButton, Qt::LeftButton);
      } else if (how == "Esc in the view") {
        QTest::keyClick(panel.Draw3D, Qt::Key_Escape);
      } else if (how == "Esc in the panel") {
        QTest::keyClick(panel.EditRov, Qt::Key_Escape);
      } else {
        QTest::mousePress(panel.Draw3D->Image, Qt::LeftButton, {}, QPoint(250, 250));
      }
    });
    panel.Plocha();
    QVERIFY(!panel.Running());
    QVERIFY(panel.Start_Button->isEnabled());
    QVERIFY(!panel.Draw3D->CancelButton->isVisible());
    QVERIFY(f_.dialogs->Errors.isEmpty());
    const QString unit = exact ? QStringLiteral("tiles") : QStringLiteral("triangles");
    QVERIFY2(progress.startsWith(exact ? "drawing the exact picture: " : "drawing the surface: "),
             qPrintable(progress));
    // Stopped at the progress point where the press came: the first
    // hundred triangles, or the tiles both cores had finished then (the
    // helper's one in hand is finished, no more).
    const QString done = progress.section(QLatin1Char(' '), -4, -4);
    QVERIFY2(done.toInt() >= 1, qPrintable(progress));
    if (!exact) QCOMPARE(done, QStringLiteral("100"));
    const QString status = panel.Draw3D->StatusLine->text();
    QVERIFY2(status.startsWith("cancelled after " + done + " of "), qPrintable(status));
    QVERIFY2(status.contains(unit + ", in "), qPrintable(status));
    // (The exact picture's first tiles, at its top, miss the surface.)
    const int drawn = f_.CountNotBackground();
    QVERIFY(exact || drawn > 0);
    QVERIFY2(drawn < (exact ? (done.toInt() + 2) * kExactTile * kExactTile : wholeSurface / 2),
             qPrintable(QString::number(drawn)));
    QCOMPARE(panel.RunsStarted(), 2);
    if (how == "press")
      QTest::mouseRelease(panel.Draw3D->Image, Qt::LeftButton, {}, QPoint(250, 250));
    panel.Plocha();
    QCOMPARE(f_.CountNotBackground(), wholeSurface);
    QVERIFY(!panel.Draw3D->StatusLine->text().startsWith("cancelled"));
  }

  void exitWhenIdleHidesTheViewAndEndsTheProgram() {
    TControl_Panel& panel = *f_.panel;
    QTest::mouseClick(panel.Exit_Button, Qt::LeftButton);
    QCOMPARE(f_.quitCalls, 1);
    QVERIFY(!panel.Draw3D->isVisible());
  }

  void exitOrClosingTheViewDuringARunStopsTheDrawing_data() {
    QTest::addColumn<bool>("closeView");
    QTest::newRow("Exit") << false;
    QTest::newRow("view window closed") << true;
  }
  void exitOrClosingTheViewDuringARunStopsTheDrawing() {
    QFETCH(bool, closeView);
    TControl_Panel& panel = *f_.panel;
    // A complete run first, to give the pixel count and status text that the stopped run is
    // measured against.
    panel.Plocha();
    const int wholeSurface = f_.CountNotBackground();
    const QString status = panel.Draw3D->StatusLine->text();

    f_.AtFirstProgressPoint([&] {
      if (closeView) {
        panel.Draw3D->close();
      } else {
        panel.Exit_Button->click();
      }
    });
    panel.Plocha();
    QCOMPARE(f_.quitCalls, 1);
    QVERIFY(!panel.Draw3D->isVisible());
    QVERIFY(!panel.Running());
    QVERIFY(f_.dialogs->Errors.isEmpty());
    // The drawing stopped after the first hundred triangles.
    QVERIFY(f_.CountNotBackground() < wholeSurface / 2);
    // A stopped run leaves the status line of the last complete one in place.
    QCOMPARE(panel.Draw3D->StatusLine->text(), status);
    // Nothing starts once the program is ending.
    panel.Plocha();
    // The two are the complete run and the stopped one; the third call was not counted.
    QCOMPARE(panel.RunsStarted(), 2);
  }

  void closingThePanelOnlyHidesIt() {
    TControl_Panel& panel = *f_.panel;
    // Unlike closing the view window, which ends the program, this must leave the view open and
    // ask for no quit.
    QVERIFY(panel.close());
    QVERIFY(!panel.isVisible());
    QVERIFY(panel.Draw3D->isVisible());
    QCOMPARE(f_.quitCalls, 0);
  }
};

}  // namespace isoshade

// The macro supplies main, with the application object that widgets need. The moc output is
// included below because the Q_OBJECT class is defined in a source file, not a header; without it
// the class's meta-object code would be missing at link time.
QTEST_MAIN(isoshade::ControlPanelTest)
#include "control_panel_test.moc"
