// The picture options on the control panel: the group below the
// form's controls, each option reaching the picture, bad texts answered with a
// message and the field's focus, and the view window's size following the
// picture and a resize by hand.
#include <QtTest>

#include "base/messages.h"
#include "gui/qt_text.h"
#include "panel_fixture.h"

namespace isoshade {

// Qt Test runs each private slot as a test, with init() and cleanup() around it and around each
// data row, so no test sees the context, dialogs or panel of another. A test types into the
// panel's edits, calls Plocha() directly and, once it has returned, reads the results: texts on
// the panel, errors kept by the fake dialogs and pixels in the context's images.
class PictureOptionsPanelTest : public QObject {
  Q_OBJECT

 private:
  PanelFixture f_;

 private slots:
  void init() { f_.Open(); }
  void cleanup() { f_.Close(); }

  void theGroupStandsBelowTheFormsControlsWithItsDefaults() {
    TControl_Panel& panel = *f_.panel;
    // The form's own controls are pinned to exact places, so adding to the group cannot move them.
    // EditY2 ends at 293 + 21 = 314, which leaves 22 pixels above the group's limit of 336.
    QCOMPARE(panel.EditRov->geometry(), QRect(11, 23, 206, 21));
    QCOMPARE(panel.Button1->geometry(), QRect(232, 144, 73, 25));
    QCOMPARE(panel.EditY2->geometry(), QRect(218, 293, 40, 21));
    for (QWidget* w : std::initializer_list<QWidget*>{
             panel.DepthCheck, panel.TwoSidedCheck, panel.ExactCheck, panel.BackButton,
             panel.BackIndicator, panel.EditAmbient, panel.EditSize, panel.EditSmooth}) {
      QVERIFY(w->geometry().top() >= 336);
      // A widget's geometry is in its parent's coordinates, so this comparison holds only while
      // the options are direct children of the panel.
      QVERIFY(panel.rect().contains(w->geometry()));
    }
    // The ampersands set the Alt keys D, W, E and B, which must stay different from one another.
    QCOMPARE(panel.DepthCheck->text(), QString("&Depth"));
    QCOMPARE(panel.TwoSidedCheck->text(), QString("T&wo-sided"));
    QCOMPARE(panel.ExactCheck->text(), QString("&Exact"));
    QVERIFY(!panel.ExactCheck->isChecked());
    QVERIFY(!panel.ExactCheck->toolTip().isEmpty());
    QCOMPARE(panel.BackButton->text(), QString("&Back"));
    QVERIFY(!panel.DepthCheck->isChecked() && !panel.TwoSidedCheck->isChecked());
    QCOMPARE(panel.EditAmbient->text(), QString("0"));
    QCOMPARE(panel.EditSize->text(), QString("500"));
    QCOMPARE(panel.EditSmooth->text(), QString("1"));
    QCOMPARE(panel.BackIndicator->pixmap().toImage().pixelColor(20, 12), QColor(255, 160, 40));
  }

  void theBackButtonPicksTheBackColourAndTurnsTwoSidedOn() {
    TControl_Panel& panel = *f_.panel;
    f_.dialogs->ColorAnswers = {QColor(200, 30, 30)};
    panel.BackButton->click();
    // The colour dialog has to open on the colour in use before the click, not on the one picked.
    QCOMPARE(f_.dialogs->ColorDialogInitial, QColor(255, 160, 40));
    QVERIFY(panel.TwoSidedCheck->isChecked());
    QCOMPARE(panel.ReadPictureFields().BackColor, (Rgb{200, 30, 30}));
    QCOMPARE(panel.BackIndicator->pixmap().toImage().pixelColor(20, 12), QColor(200, 30, 30));
    // Seen from below, the top of a plane shows its back: shades of red.
    panel.EditRov->setText("z-0,05");
    panel.EditBeta->setText("-60");
    panel.Plocha();
    QVERIFY(f_.CountShadesOf(Rgb{200, 30, 30}) > 20000);
    QCOMPARE(f_.CountShadesOf(kDefaultSurface), 0);
  }

  void depthAmbientSizeAndSmoothingReachThePicture() {
    TControl_Panel& panel = *f_.panel;
    panel.EditAmbient->setText("100");
    panel.Plocha();
    QVERIFY(f_.dialogs->Errors.isEmpty());
    // Full ambient light: every drawn pixel is the surface colour itself.
    QCOMPARE(f_.CountPixels([](Rgb p) { return p != kBackground && p != kDefaultSurface; }), 0);
    // At least a quarter of the picture must be drawn, or the count of zero above would also pass
    // on an empty picture.
    QVERIFY(f_.CountNotBackground() > 500 * 500 / 4);

    panel.EditAmbient->setText("0");
    panel.DepthCheck->setChecked(true);
    panel.EditSize->setText("320x200");
    panel.EditSmooth->setText("2");
    // setText() does not emit editingFinished, so the test emits it.
    emit panel.EditSize->editingFinished();  // as leaving the field does
    panel.Plocha();
    QVERIFY(f_.dialogs->Errors.isEmpty());
    QCOMPARE(f_.context->Images.Image.Width(), 320);
    QCOMPARE(f_.context->Images.Image.Height(), 200);
    // Smoothing 2 draws at twice the size, 320 * 2 = 640, and the depth map has the width of that
    // large picture. Images holds the reduced 320 x 200 result.
    QCOMPARE(f_.context->Large.Image.Width(), 640);
    QCOMPARE(f_.context->Depth.Width, 640);
    QCOMPARE(panel.Draw3D->Image->size(), QSize(320, 200));
    // The square -1.5..1.5 widened about its centre to 320 x 200, as
    // `render --size 320x200` makes it: 3 * 320 / 200 = 4.8 across.
    QCOMPARE(panel.EditX1->text(), QString("-2.4"));
    QCOMPARE(panel.EditX2->text(), QString("2.4"));
    QCOMPARE(panel.EditY1->text(), QString("-1.5"));
    QCOMPARE(panel.EditY2->text(), QString("1.50"));  // -1.5 + 200 * 4.8 / 320
  }

  void badTextsGiveAMessageAndTheFieldsFocus_data() {
    // Column names and types must match the QFETCH calls in the test below.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The first three are numbers outside the accepted sizes, the last two do not read as a size.
    // Each text is also its row's name.
    for (const char* size : {"0", "15", "8001", "abc", "500x"}) {
      QTest::newRow(size) << "EditSize" << size << ToQString(msg::kBadPictureSize);
    }
    QTest::newRow("smooth 0") << "EditSmooth"
                              << "0" << ToQString(msg::kBadSmooth);
    QTest::newRow("smooth 5") << "EditSmooth"
                              << "5" << ToQString(msg::kBadSmooth);
    QTest::newRow("ambient") << "EditAmbient"
                             << "-3" << ToQString(msg::kBadAmbient);
  }
  void badTextsGiveAMessageAndTheFieldsFocus() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TControl_Panel& panel = *f_.panel;
    // The lookup goes by object name, so each edit must carry its member's name.
    auto* edit = panel.findChild<QLineEdit*>(field);
    QVERIFY(edit != nullptr);
    edit->setText(text);
    panel.activateWindow();
    // Without an active window there is no focus widget, and the focus check below would fail
    // whatever the panel did.
    QVERIFY(QTest::qWaitForWindowActive(&panel, kDeadlineMs));
    panel.Plocha();
    QCOMPARE(f_.dialogs->Errors.size(), 1);
    QCOMPARE(f_.dialogs->Errors[0].Text, message);
    QCOMPARE(f_.dialogs->Errors[0].Caption, QString("Error"));
    QCOMPARE(QApplication::focusWidget(), edit);
    // The picture of a fresh context is white while the drawing's background is 255, 255, 230, so
    // even a run that only cleared the picture would be counted.
    QCOMPARE(f_.CountPixels([](Rgb p) { return p != Rgb{255, 255, 255}; }), 0);  // nothing drawn
    QVERIFY(!panel.Running() && panel.Start_Button->isEnabled());
  }

  void aResizeByHandSetsTheSizeAndRedraws() {
    TControl_Panel& panel = *f_.panel;
    TDraw3D& view = *panel.Draw3D;
    panel.Plocha();
    // The view is taller than its 500 pixel picture by its other parts. Adding that difference to
    // 400 makes the picture itself 600 x 400.
    view.resize(600, 400 + (view.height() - 500));
    view.EndHandResize();
    QCOMPARE(panel.EditSize->text(), QString("600x400"));
    // The same scale (3 units a 500 pixels) about the same centre: the
    // larger picture shows more of the plane, unstretched.
    QCOMPARE(panel.EditX1->text(), QString("-1.8"));
    QCOMPARE(panel.EditX2->text(), QString("1.8"));
    QCOMPARE(panel.EditY1->text(), QString("-1.2"));
    QCOMPARE(panel.EditY2->text(), QString("1.20"));
    QCOMPARE(f_.context->Images.Image.Width(), 600);
    QCOMPARE(f_.context->Images.Image.Height(), 400);
    // One run from Plocha() and one from the resize; a third would mean that the resize drew
    // twice.
    QCOMPARE(panel.RunsStarted(), 2);
    QVERIFY(f_.dialogs->Errors.isEmpty());
  }
};

}  // namespace isoshade

QTEST_MAIN(isoshade::PictureOptionsPanelTest)
#include "picture_options_panel_test.moc"
