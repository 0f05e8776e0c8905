// Exploring by hand in the real windows: a drag, the wheel, a slider, Home,
// the colour and the menu each set the fields and show exactly the picture
// a fresh Start gives with those fields; unused parameters are inactive;
// bad parameter fields; Play and Turn start and stop; Exit during a drag and
// during Play; and long random sequences of events that must leave no run
// in flight.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QtTest>
#include <random>

#include "app/frame_pipeline.h"
#include "app/scene_link.h"
#include "base/messages.h"
#include "gui/interactive_view.h"
#include "panel_fixture.h"
#include "view/shade_vertex.h"

namespace isoshade {

namespace {

std::vector<std::uint8_t> Bytes(const Bitmap24& image) {
  return {image.Data(), image.Data() + static_cast<std::size_t>(image.Stride()) * image.Height()};
}

std::vector<std::uint8_t> FreshStartPicture(const PanelFields& fields, Rgb color,
                                            const PictureOptions& options = PictureOptions()) {
  const auto context = StartInFreshContext(fields, color, options);
  return context != nullptr ? Bytes(context->Images.Image) : std::vector<std::uint8_t>();
}

}  // namespace

class InteractionTest : public QObject {
  Q_OBJECT

 private:
  PanelFixture f_;

  TControl_Panel& Panel() { return *f_.panel; }
  InteractiveView& View() { return f_.panel->Interaction(); }
  QWidget* Image() { return f_.panel->Draw3D->Image; }

  // Lets the worker finish and the window show what it drew.
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      View().WaitIdle();
      QCoreApplication::processEvents();
    }
  }

  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(Image()->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(Image(), &event);
  }

  void Drag(Qt::MouseButton button, QPoint from, QPoint to, int steps = 4) {
    Mouse(QEvent::MouseButtonPress, from, button, button);
    for (int i = 1; i <= steps; ++i) {
      Mouse(QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, button);
    }
    Mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
  }

  void Wheel(QPoint at, int delta) {
    QWheelEvent event(QPointF(at), QPointF(Image()->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Image(), &event);
  }

  // The picture on screen is a fresh Start's with the panel's fields and
  // picture options.
  void VerifyPictureIsStarts() {
    PictureOptions options;
    QVERIFY(ReadPictureOptions(Panel().ReadPictureFields(), options).Message.empty());
    const std::vector<std::uint8_t> expected =
        FreshStartPicture(Panel().ReadFields(), SurfaceColor(f_.context->View), options);
    QCOMPARE(f_.context->Images.Image.Width(), options.Width);
    QCOMPARE(f_.context->Images.Image.Height(), options.Height);
    QCOMPARE(Panel().Draw3D->Image->width(), options.Width);
    QCOMPARE(Panel().Draw3D->Image->height(), options.Height);
    QVERIFY2(Bytes(f_.context->Images.Image) == expected, "the picture is not Start's");
  }

  // A picture newer than the `shown` count came, and once the worker is
  // idle the picture is Start's; `shown` becomes the count.
  void ExpectRedrawn(int& shown) {
    QTRY_VERIFY_WITH_TIMEOUT(View().FramesShown() > shown, kDeadlineMs);
    Settle();
    VerifyPictureIsStarts();
    shown = View().FramesShown();
  }

  QString Text(PanelField field) { return Panel().Edit(field)->text(); }

 private slots:
  void init() { f_.Open(); }
  void cleanup() { f_.Close(); }

  void aDragTurnsTheSurfaceAsStartWouldDrawIt() {
    Panel().Plocha();
    const int shown = View().FramesShown();
    Drag(Qt::LeftButton, {200, 200}, {240, 180});
    QCOMPARE(Text(PanelField::EditAlfa), QString("40"));
    QCOMPARE(Text(PanelField::EditBeta), QString("15"));
    Settle();
    QVERIFY(View().FramesShown() > shown);
    VerifyPictureIsStarts();
    // Odd pixels give halves; the angles have no limits.
    Drag(Qt::LeftButton, {100, 100}, {101, 500}, 3);
    QCOMPARE(Text(PanelField::EditAlfa), QString("39.5"));
    QCOMPARE(Text(PanelField::EditBeta), QString("215"));
    Settle();
    VerifyPictureIsStarts();
    // The right button moves the light.
    Drag(Qt::RightButton, {300, 300}, {280, 330});
    QCOMPARE(Text(PanelField::EditAlfaLight), QString("40"));
    QCOMPARE(Text(PanelField::EditBetaLight), QString("45"));
    QCOMPARE(Text(PanelField::EditAlfa), QString("39.5"));
    Settle();
    VerifyPictureIsStarts();
    QVERIFY(Panel().Draw3D->StatusLine->text().contains(" triangles in "));
    // Home, and a double click, bring back the view of the last Start.
    QTest::keyClick(Panel().Draw3D, Qt::Key_Home);
    QCOMPARE(Text(PanelField::EditAlfa), QString("60"));
    QCOMPARE(Text(PanelField::EditBetaLight), QString("30"));
    Settle();
    VerifyPictureIsStarts();
    Drag(Qt::LeftButton, {200, 200}, {250, 250});
    Mouse(QEvent::MouseButtonDblClick, {250, 250}, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(Text(PanelField::EditAlfa), QString("60"));
    QCOMPARE(Text(PanelField::EditBeta), QString("25"));
    Settle();
    VerifyPictureIsStarts();
    QVERIFY(f_.dialogs->Errors.isEmpty());
  }

  // The keys of the view window do what the mouse does: an arrow turns as
  // a 10-pixel drag (Shift: the light), + and - zoom a notch about the
  // middle; each picture is Start's.
  void theKeysTurnAndZoomAsTheMouseDoes() {
    Panel().Plocha();
    Settle();
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      PanelField field;
      const char* text;
    } cases[] = {
        {Qt::Key_Right, Qt::NoModifier, PanelField::EditAlfa, "55"},
        {Qt::Key_Up, Qt::NoModifier, PanelField::EditBeta, "20"},
        {Qt::Key_Left, Qt::ShiftModifier, PanelField::EditAlfaLight, "35"},
        {Qt::Key_Down, Qt::ShiftModifier, PanelField::EditBetaLight, "35"},
        {Qt::Key_Plus, Qt::NoModifier, PanelField::EditX1, "-1.2"},
        {Qt::Key_Minus, Qt::NoModifier, PanelField::EditX1, "-1.5"},
    };
    for (const auto& c : cases) {
      int shown = View().FramesShown();
      QTest::keyClick(Panel().Draw3D, c.key, c.modifiers);
      QCOMPARE(Text(c.field), QString(c.text));
      ExpectRedrawn(shown);
    }
    QCOMPARE(Text(PanelField::EditAlfa), QString("55"));
    QVERIFY(f_.dialogs->Errors.isEmpty());
  }

  void theWheelZoomsAboutThePointer() {
    Panel().Plocha();
    Wheel({250, 250}, 120);  // one notch in, about the centre
    QCOMPARE(Text(PanelField::EditX1), QString("-1.2"));
    QCOMPARE(Text(PanelField::EditX2), QString("1.2"));
    QCOMPARE(Text(PanelField::EditY1), QString("-1.2"));
    QCOMPARE(Text(PanelField::EditY2), QString("1.20"));
    Settle();
    VerifyPictureIsStarts();
    Wheel({0, 500}, -240);  // two notches out about the lower left corner
    QCOMPARE(Text(PanelField::EditX1), QString("-1.2"));
    QCOMPARE(Text(PanelField::EditX2), QString("2.55"));
    QCOMPARE(Text(PanelField::EditY1), QString("-1.2"));
    QCOMPARE(Text(PanelField::EditY2), QString("2.55"));
    Settle();
    VerifyPictureIsStarts();
    // Half notches add up.
    Wheel({250, 250}, 60);
    QCOMPARE(Text(PanelField::EditX1), QString("-1.2"));
    Wheel({250, 250}, 60);
    QCOMPARE(Text(PanelField::EditX1), QString("-0.825"));
  }

  void aSliderWritesTheValueAndDrawsStartsPicture() {
    Panel().EditRov->setText("x^2+y^2+z^2-1+k*sin(4*x)");
    Panel().Plocha();
    ParameterRow& k = Panel().ParamRows[0];
    k.Slider->setValue(750);
    QCOMPARE(k.Value->text(), QString("0.5"));
    Settle();
    VerifyPictureIsStarts();
    k.Slider->setValue(333);
    QCOMPARE(k.Value->text(), QString("-0.334"));
    Settle();
    VerifyPictureIsStarts();
    // A range of its own.
    k.From->setText("2");
    k.To->setText("3");
    k.Slider->setValue(100);
    QCOMPARE(k.Value->text(), QString("2.1"));
    Settle();
    VerifyPictureIsStarts();
    // A typed value moves the slider.
    k.Value->setText("2.25");
    emit k.Value->editingFinished();
    QCOMPARE(k.Slider->value(), 250);
  }

  void aFormulaThatFailsWhileSlidingKeepsTheLastPicture() {
    Panel().EditRov->setText("ln(x+k)+y*y+z*z-1");
    ParameterRow& k = Panel().ParamRows[0];
    k.From->setText("0");
    k.To->setText("4");
    k.Slider->setValue(750);  // k = 3
    Settle();
    VerifyPictureIsStarts();
    const std::vector<std::uint8_t> good = Bytes(f_.context->Images.Image);
    k.Slider->setValue(125);  // k = 0.5: ln of a negative number in the box
    Settle();
    QCOMPARE(Panel().Draw3D->StatusLine->text(),
             QString::fromUtf8("Nepřípustný argument logaritmu"));
    QVERIFY(Bytes(f_.context->Images.Image) == good);
    QVERIFY(f_.dialogs->Errors.isEmpty());  // no box in the middle of a slide
    k.Slider->setValue(1000);
    Settle();
    VerifyPictureIsStarts();
    // A malformed range end: said in the status line, nothing drawn.
    k.To->setText("4,5");
    k.Slider->setValue(900);
    QCOMPARE(Panel().Draw3D->StatusLine->text(), QString("Chybne cislo (EditParamToK)"));
    QCOMPARE(k.Value->text(), QString("4"));
  }

  // Depth, two-sided colour, ambient light, size and smoothing hold for the
  // pictures of a drag and a slider as for Start; a size typed after Start
  // takes effect with the next frame; a bad option is said in the status
  // line and nothing is drawn.
  void pictureOptionsHoldWhileExploring() {
    Panel().EditRov->setText("x^2+y^2+z^2-1+k*sin(4*x)");
    Panel().DepthCheck->setChecked(true);
    Panel().TwoSidedCheck->setChecked(true);
    Panel().EditAmbient->setText("20");
    Panel().EditSize->setText("300x240");
    Panel().EditSmooth->setText("2");
    Panel().Plocha();
    VerifyPictureIsStarts();
    Drag(Qt::LeftButton, {100, 100}, {140, 60});
    Settle();
    VerifyPictureIsStarts();
    Panel().ParamRows[0].Slider->setValue(800);
    Settle();
    VerifyPictureIsStarts();
    Panel().EditSize->setText("200");
    Panel().EditSmooth->setText("1");
    Panel().DepthCheck->setChecked(false);
    Drag(Qt::RightButton, {50, 50}, {70, 80});
    Settle();
    VerifyPictureIsStarts();
    const int shown = View().FramesShown();
    const std::vector<std::uint8_t> good = Bytes(f_.context->Images.Image);
    Panel().EditSize->setText("500x");
    Drag(Qt::LeftButton, {50, 50}, {90, 80});
    Settle();
    QVERIFY(Panel().Draw3D->StatusLine->text().endsWith("(EditSize)"));
    QCOMPARE(View().FramesShown(), shown);
    QVERIFY(Bytes(f_.context->Images.Image) == good);
    QVERIFY(f_.dialogs->Errors.isEmpty());
  }

  // Ticking Depth or Two-sided, choosing Back, and Ambient, Size or Smooth
  // typed and left redraw the kept surface at once, as Start would draw
  // it; a field left unchanged draws nothing; a bad text is said in the
  // status line, without a box. Before the first picture nothing is drawn.
  void pictureOptionsApplyAtOnce() {
    Panel().DepthCheck->setChecked(true);
    Settle();
    QCOMPARE(View().FramesShown(), 0);
    Panel().DepthCheck->setChecked(false);
    Panel().Plocha();
    int shown = View().FramesShown();
    Panel().DepthCheck->setChecked(true);
    ExpectRedrawn(shown);
    Panel().TwoSidedCheck->setChecked(true);
    ExpectRedrawn(shown);
    f_.dialogs->ColorAnswers = {QColor(200, 30, 30)};
    Panel().BackButton->click();
    ExpectRedrawn(shown);
    for (const auto& [edit, text] :
         {std::pair{Panel().EditAmbient, "30"}, std::pair{Panel().EditSize, "320x200"},
          std::pair{Panel().EditSmooth, "2"}}) {
      edit->setText(text);
      emit edit->editingFinished();
      ExpectRedrawn(shown);
    }
    QCOMPARE(Panel().Draw3D->Image->size(), QSize(320, 200));
    emit Panel().EditAmbient->editingFinished();  // left as it was
    Settle();
    QCOMPARE(View().FramesShown(), shown);
    Panel().EditSmooth->setText("9");
    emit Panel().EditSmooth->editingFinished();
    Settle();
    QVERIFY(Panel().Draw3D->StatusLine->text().endsWith("(EditSmooth)"));
    QCOMPARE(View().FramesShown(), shown);
    QVERIFY(f_.dialogs->Errors.isEmpty());
    QCOMPARE(Panel().RunsStarted(), 1);
  }

  // Exact: ticking it redraws at once with the rays; a drag's, a slider's
  // and the wheel's frames are then the exact picture a fresh Start (and
  // render --exact, the same pipeline on both cores) gives at the final
  // fields, byte for byte; unticking it brings the lattice's picture back
  // from the kept triangles. Start in exact mode says the time.
  void exactAppliesAtOnceAndHoldsWhileExploring() {
    Panel().EditRov->setText("x^2+y^2+z^2-0.6+k*x*y*z");
    Panel().EditNodalPoints->setText("21");
    Panel().Plocha();
    int shown = View().FramesShown();
    Panel().ExactCheck->setChecked(true);
    ExpectRedrawn(shown);
    QVERIFY(Panel().Draw3D->StatusLine->text().startsWith("exact picture in "));
    Drag(Qt::LeftButton, {200, 200}, {260, 170});
    ExpectRedrawn(shown);
    QCOMPARE(Text(PanelField::EditAlfa), QString("30"));
    Panel().ParamRows[0].Slider->setValue(700);
    ExpectRedrawn(shown);
    Wheel({250, 250}, 120);
    ExpectRedrawn(shown);
    Panel().ExactCheck->setChecked(false);
    ExpectRedrawn(shown);
    QVERIFY(Panel().Draw3D->StatusLine->text().contains(" triangles in "));
    Panel().ExactCheck->setChecked(true);
    ExpectRedrawn(shown);
    Panel().Plocha();
    VerifyPictureIsStarts();
    QVERIFY(Panel().Draw3D->StatusLine->text().startsWith("exact picture in "));
    QVERIFY(f_.dialogs->Errors.isEmpty());
  }

  // With ISOSHADE_FRAME_LOG naming a file, each picture shown adds a line:
  // the time since the log opened, the drawing's milliseconds and the kind.
  void theFrameLogHasALinePerPictureShown() {
    f_.Close();
    const QString path = QDir::temp().filePath(QStringLiteral("isoshade_frame_log_test.txt"));
    QFile::remove(path);
    qputenv("ISOSHADE_FRAME_LOG", path.toLocal8Bit());
    f_.Open();
    qunsetenv("ISOSHADE_FRAME_LOG");
    Panel().EditRov->setText("x^2+y^2+z^2-1+k*sin(4*x)");
    Panel().Plocha();
    int shown = View().FramesShown();
    auto act = [&](auto what) {
      what();
      QTRY_VERIFY_WITH_TIMEOUT(View().FramesShown() > shown, kDeadlineMs);
      Settle();
      shown = View().FramesShown();
    };
    act([&] { Drag(Qt::LeftButton, {200, 200}, {240, 180}, 1); });
    act([&] { Wheel({250, 250}, 120); });
    act([&] { Panel().ParamRows[0].Slider->setValue(800); });
    act([&] { Panel().DepthCheck->setChecked(true); });
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList kinds;
    double last = -1.0;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
      const QStringList parts = line.split(' ');
      QCOMPARE(parts.size(), 3);
      bool good = false;
      const double since = parts[0].toDouble(&good);
      QVERIFY(good && since >= last);
      last = since;
      QVERIFY(parts[1].toDouble(&good) >= 0.0 && good);
      kinds << parts[2];
    }
    QCOMPARE(kinds, QStringList({"start", "drag", "wheel", "slider", "option"}));
    file.close();
    QFile::remove(path);
  }

  void unusedParametersAreInactive() {
    for (const ParameterRow& row : Panel().ParamRows) {
      QVERIFY(!row.Slider->isEnabled());
      QVERIFY(!row.Value->isEnabled());
      QVERIFY(!row.Play->isEnabled());
    }
    Panel().EditRov->setText("x*y*z-n+t");
    const bool expected[] = {false, true, false, false, true};
    for (int p = 0; p < kParameterCount; ++p) {
      QCOMPARE(Panel().ParamRows[p].Slider->isEnabled(), expected[p]);
      QCOMPARE(Panel().ParamRows[p].From->isEnabled(), expected[p]);
    }
    Panel().EditRov->setText("x*y*(z");  // being typed: nothing taken away
    for (const ParameterRow& row : Panel().ParamRows) QVERIFY(row.Slider->isEnabled());
  }

  void badParameterFieldsAreReportedAndTakeTheFocus_data() {
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << 0 << ""
                           << "Chybne cislo";
    QTest::newRow("garbage") << 2 << "abc"
                             << "Chybne cislo";
    QTest::newRow("decimal comma") << 3 << "0,5"
                                   << "Chybne cislo";
    QTest::newRow("huge") << 4 << "1e400"
                          << "Floating point overflow.";
  }
  void badParameterFieldsAreReportedAndTakeTheFocus() {
    QFETCH(int, parameter);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Panel().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f_.panel.get(), kDeadlineMs));
    Panel().EditRov->setText("x*x+y*y+z*z-1+k+n+r+s+t");
    QLineEdit* field = Panel().ParamRows[parameter].Value;
    field->setText(text);
    Panel().Plocha();
    QCOMPARE(f_.dialogs->Errors.size(), 1);
    QCOMPARE(f_.dialogs->Errors[0].Text, message);
    QCOMPARE(QApplication::focusWidget(), field);
    // Nothing drawn: the picture is as the window opened.
    QCOMPARE(f_.CountPixels([](Rgb p) { return p != Rgb{255, 255, 255}; }), 0);
  }

  void aColorPickedRedrawsFromTheKeptTriangles() {
    Panel().Plocha();
    f_.dialogs->ColorAnswers = {QColor(255, 0, 0)};
    Panel().Button1->click();
    Settle();
    QVERIFY(f_.CountShadesOf(kRed) > 5000);
    QCOMPARE(f_.CountShadesOf(kDefaultSurface), 0);
    VerifyPictureIsStarts();
  }

  void theMenuOpensOnAClickAndBringsThePanelBack() {
    Panel().Plocha();
    QVERIFY(Panel().close());
    QVERIFY(!Panel().isVisible());
    Drag(Qt::RightButton, {100, 100}, {101, 100}, 1);  // a click, not a drag
    QMenu* menu = View().ContextMenu();
    QVERIFY(menu != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), kDeadlineMs);
    QStringList captions;
    for (QAction* action : menu->actions()) captions << action->text();
    QCOMPARE(captions,
             QStringList({"Show control panel", "Save picture…", "Reset view", "Copy link"}));
    // Copy link: the panel's scene as a link that reads back as that scene.
    Panel().EditRov->setText("x^2+y^2+z^2-1");
    menu->actions().at(3)->trigger();
    // A whole address: the page's, then the scene's fragment.
    const QString link = QGuiApplication::clipboard()->text();
    QVERIFY2(link.startsWith("http://127.0.0.1:8080/#formula=x%5E2+y%5E2+z%5E2-1"),
             qPrintable(link));
    Scene linked;
    QVERIFY(ReadSceneLink(link.mid(link.indexOf('#')).toStdString(), linked).Message.empty());
    QVERIFY(linked == Panel().CurrentScene());
    QVERIFY(Panel().Draw3D->StatusLine->text().startsWith("link copied ("));
    // The page's address as set, its own fragment dropped.
    qputenv("ISOSHADE_PAGE_ADDRESS", "https://maths.example.org/isoshade/#old");
    menu->actions().at(3)->trigger();
    qunsetenv("ISOSHADE_PAGE_ADDRESS");
    QVERIFY2(QGuiApplication::clipboard()->text().startsWith(
                 "https://maths.example.org/isoshade/#formula=x%5E2"),
             qPrintable(QGuiApplication::clipboard()->text()));
    menu->actions().at(0)->trigger();
    menu->hide();
    QVERIFY(Panel().isVisible());
    // And with the key.
    Panel().close();
    QTest::keyClick(Panel().Draw3D, Qt::Key_F2);
    QVERIFY(Panel().isVisible());
    QCOMPARE(Text(PanelField::EditAlfaLight), QString("30"));  // the click moved nothing
  }

  // The buttons the Tab order passes by are reached by keys on the panel:
  // Ctrl+1 Play K, Ctrl+T Turn, each again to stop; Ctrl+R Record…;
  // Ctrl+I Scene… only while it is enabled.
  void theButtonsWithoutTabFocusHaveKeys() {
    Panel().EditRov->setText("x^2+y^2+z^2-0.5-k/2");
    Panel().EditNodalPoints->setText("15");
    Panel().Plocha();
    Panel().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Panel(), kDeadlineMs));
    QTest::keyClick(&Panel(), Qt::Key_1, Qt::ControlModifier);
    QVERIFY(View().Playing());
    QCOMPARE(Panel().ParamRows[0].Play->text(), QString("Stop"));
    QTest::keyClick(&Panel(), Qt::Key_1, Qt::ControlModifier);
    QVERIFY(!View().Playing());
    QTest::keyClick(&Panel(), Qt::Key_2, Qt::ControlModifier);  // N is unused: nothing
    QVERIFY(!View().Playing());
    QTest::keyClick(&Panel(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(Panel().Turn_Button->text(), QString("Stop"));
    QTest::keyClick(&Panel(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(Panel().Turn_Button->text(), QString("Turn"));
    Settle();
    const int asked = f_.dialogs->RecordAsked;
    QTest::keyClick(&Panel(), Qt::Key_R, Qt::ControlModifier);  // answered Cancel
    QCOMPARE(f_.dialogs->RecordAsked, asked + 1);
    QVERIFY(!Panel().Scene_Button->isEnabled());  // a typed formula is no scene
    QTest::keyClick(&Panel(), Qt::Key_I, Qt::ControlModifier);
    QVERIFY(f_.dialogs->Errors.isEmpty());
  }

  void playStartsAndStops() {
    Panel().EditRov->setText("x^2+y^2+z^2-0.5-k/2");
    Panel().EditNodalPoints->setText("15");
    Panel().Plocha();
    ParameterRow& k = Panel().ParamRows[0];
    k.Play->click();
    QVERIFY(View().Playing());
    QCOMPARE(k.Play->text(), QString("Stop"));
    QTRY_VERIFY_WITH_TIMEOUT(View().FramesShown() >= 5, kDeadlineMs);
    QTRY_VERIFY_WITH_TIMEOUT(Panel().Draw3D->StatusDetail->text().contains(" fps"), kDeadlineMs);
    QTest::keyClick(Panel().Draw3D, Qt::Key_Escape);
    QVERIFY(!View().Playing());
    QVERIFY(!k.Play->isChecked());
    Settle();
    const int stopped = View().FramesShown();
    // A running animation asks for the next frame as it shows one, so one
    // more round of the worker and the event loop would show another.
    View().WaitIdle();
    QCoreApplication::processEvents();
    QVERIFY(View().Idle());
    QCOMPARE(View().FramesShown(), stopped);
    VerifyPictureIsStarts();
    // Turn goes round in Alfa, reading Stop; pressed again it stops.
    Panel().Turn_Button->click();
    QCOMPARE(Panel().Turn_Button->text(), QString("Stop"));
    QTRY_VERIFY_WITH_TIMEOUT(Text(PanelField::EditAlfa) != QString("60"), kDeadlineMs);
    Panel().Turn_Button->click();
    QVERIFY(!View().Playing());
    QCOMPARE(Panel().Turn_Button->text(), QString("Turn"));
    Panel().Turn_Button->click();
    QTest::keyClick(Panel().Draw3D, Qt::Key_Escape);
    QCOMPARE(Panel().Turn_Button->text(), QString("Turn"));
    QVERIFY(!Panel().Turn_Button->isChecked());
    Settle();
    VerifyPictureIsStarts();
    // Start stops it too.
    k.Play->click();
    QVERIFY(View().Playing());
    Panel().Plocha();
    QVERIFY(!View().Playing());
  }

  void exitDuringADragAndDuringPlay() {
    Panel().Plocha();
    Mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, {140, 100}, Qt::NoButton, Qt::LeftButton);
    Panel().Exit_Button->click();
    QCOMPARE(f_.quitCalls, 1);
    Mouse(QEvent::MouseMove, {180, 100}, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, {180, 100}, Qt::LeftButton, Qt::NoButton);
    Settle();
    QVERIFY(View().Idle());
    f_.Close();
    f_.Open();
    Panel().EditRov->setText("x^2+y^2+z^2-0.5-k/2");
    Panel().Plocha();
    Panel().ParamRows[0].Play->click();
    QTRY_VERIFY_WITH_TIMEOUT(View().FramesShown() >= 2, kDeadlineMs);
    Panel().Exit_Button->click();
    QCOMPARE(f_.quitCalls, 1);
    QVERIFY(!View().Playing());
    Settle();
    QVERIFY(View().Idle());
  }

  // Random presses, moves, releases, wheel turns, keys, slider moves,
  // Start, Play and cancelled colour dialogs, for a bounded number of
  // events: nothing may crash or hang, and no run may be left in flight.
  void randomEventsLeaveNothingInFlight() {
    std::mt19937 random(20240607);
    Panel().EditRov->setText("x^2+y^2+z^2-1+k*x*y-n*z");
    Panel().EditNodalPoints->setText("15");
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto point = [&] { return QPoint(pick(560) - 30, pick(560) - 30); };
    Qt::MouseButtons held = Qt::NoButton;
    for (int i = 0; i < 1500; ++i) {
      switch (pick(15)) {
        case 0:
        case 1: {
          const Qt::MouseButton button = pick(2) == 0 ? Qt::LeftButton : Qt::RightButton;
          held |= button;
          Mouse(QEvent::MouseButtonPress, point(), button, held);
          break;
        }
        case 2:
        case 3:
        case 4:
          Mouse(QEvent::MouseMove, point(), Qt::NoButton, held);
          break;
        case 5: {
          const Qt::MouseButton button = pick(2) == 0 ? Qt::LeftButton : Qt::RightButton;
          held &= ~Qt::MouseButtons(button);
          Mouse(QEvent::MouseButtonRelease, point(), button, held);
          if (View().ContextMenu() != nullptr) View().ContextMenu()->hide();
          break;
        }
        case 6:
          Wheel(point(), (pick(7) - 3) * 60);
          break;
        case 7: {
          const Qt::Key keys[] = {Qt::Key_Home, Qt::Key_Escape, Qt::Key_F2, Qt::Key_A};
          QTest::keyClick(pick(2) == 0 ? static_cast<QWidget*>(Panel().Draw3D)
                                       : static_cast<QWidget*>(f_.panel.get()),
                          keys[pick(4)]);
          break;
        }
        case 8:
        case 9:
          Panel().ParamRows[pick(2) == 0 ? 0 : 1].Slider->setValue(pick(1001));
          break;
        case 10:
          if (pick(8) == 0) Panel().Plocha();
          break;
        case 11:
          Panel().ParamRows[pick(2)].Play->click();
          break;
        case 12:
          if (pick(4) == 0) Panel().Turn_Button->click();
          break;
        case 13:
          Panel().Button1->click();  // no answer queued: cancelled
          break;
        case 14: {
          const char* sizes[] = {"500", "120x90", "abc", "64"};
          switch (pick(4)) {
            case 0:
              Panel().DepthCheck->toggle();
              break;
            case 1:
              Panel().TwoSidedCheck->toggle();
              break;
            case 2:
              Panel().EditSize->setText(sizes[pick(4)]);
              break;
            case 3:
              Panel().EditSmooth->setText(pick(2) == 0 ? "1" : "2");
              break;
          }
          break;
        }
      }
      if (pick(3) == 0) QCoreApplication::processEvents();
    }
    View().StopPlaying();
    Settle();
    QVERIFY(View().Idle());
    QVERIFY(!Panel().Running());
    // Whatever the fields now hold, what is on screen is either Start's
    // picture of them or the last good one with a message under it.
    Panel().Plocha();
    QVERIFY(!Panel().Running());
  }
};

}  // namespace isoshade

QTEST_MAIN(isoshade::InteractionTest)
#include "interaction_test.moc"
