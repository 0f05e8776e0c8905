// The scene in view on the real windows: the scene's name in the view
// window's caption and its description one click away, the formula field
// growing with the panel, numbers written by the mouse and the sliders
// short and read whole, and a Size that is not square drawing exactly what
// `isoshade-cli render --size` draws.
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>

#include "app/fit_window.h"
#include "app/read_scene.h"
#include "app/real_text.h"
#include "gui/control_panel_form.h"
#include "gui/field_tooltips.h"
#include "gui/interactive_view.h"
#include "gui/qt_text.h"
#include "gui/scene_info.h"
#include "panel_fixture.h"

namespace isoshade {

namespace {

// The caption while no scene is in view. With a scene, its name is put in front of this text.
const QString kPlainCaption = QStringLiteral("f(x,y,z)=0 Shade Interpolation");

QString Caption(const QString& name) { return name + QStringLiteral(" \u2014 ") + kPlainCaption; }

// Whether the field shows its whole text, or its tooltip does.
bool TextIsSeenWhole(const QLineEdit* edit) {
  // The text is measured in the field's own font, and 8 pixels of the width are held back, so a
  // text that just touches the edge does not count as fitting.
  const bool fits = edit->fontMetrics().horizontalAdvance(edit->text()) <= edit->width() - 8;
  // The tooltip may begin with the field's own help, so only its end is compared with the text.
  return fits || edit->toolTip().endsWith(edit->text());
}

}  // namespace

// Each test, and each data row, gets a fresh panel from init. The tests act as a user would, by
// typing, clicking, dragging, turning the wheel or resizing, and then compare texts, captions and
// pixels. Where sliders or the mouse start drawing, they call Interaction().WaitIdle() before
// reading the list of errors, so that a late error is not missed.
class SceneViewTest : public QObject {
  Q_OBJECT

 private:
  PanelFixture f_;

  TControl_Panel& Panel() { return *f_.panel; }

  // Looks for the exact title and triggers the first match. Without one the test is marked as
  // failed, but QFAIL returns from this helper only, so the caller goes on.
  void OpenFromGallery(const QString& title) {
    auto* menu = Panel().findChild<QMenu*>(QStringLiteral("GalleryMenu"));
    QVERIFY(menu != nullptr);
    for (QAction* action : menu->actions()) {
      if (action->text() == title) {
        action->trigger();
        return;
      }
    }
    QFAIL(qPrintable("no gallery scene " + title));
  }

  // The position is relative to the image widget. The delta is in eighths of a degree, so one
  // notch of a usual wheel is 120.
  void Wheel(QPoint at, int delta) {
    QWidget* image = Panel().Draw3D->Image;
    QWheelEvent event(QPointF(at), QPointF(image->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(image, &event);
  }

  // The panel's picture against a PNG: every pixel the same.
  void VerifyPictureIs(const QString& png) {
    QImage expected(png);
    // A missing or unreadable file gives a null image, which would otherwise show up as a puzzling
    // difference in size.
    QVERIFY2(!expected.isNull(), qPrintable(png));
    const Bitmap24& shown = f_.context->Images.Image;
    // The sizes come first, because the loop reads the panel's picture at the coordinates of the
    // expected one.
    QCOMPARE(shown.Width(), expected.width());
    QCOMPARE(shown.Height(), expected.height());
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
      for (int x = 0; x < expected.width(); ++x) {
        const QRgb want = expected.pixel(x, y);
        const Rgb got = f_.Pixel(x, y);
        // The comparison adds 0 or 1. Counting the differences gives one number at the end, which
        // tells a stray pixel from a wrong picture. The alpha of the PNG is left out.
        differing += got != Rgb{static_cast<std::uint8_t>(qRed(want)),
                                static_cast<std::uint8_t>(qGreen(want)),
                                static_cast<std::uint8_t>(qBlue(want))};
      }
    }
    QCOMPARE(differing, 0);
  }

 private slots:
  void init() { f_.Open(); }
  void cleanup() { f_.Close(); }

  void aGallerySceneNamesTheViewAndShowsItsDescription() {
    TControl_Panel& panel = Panel();
    QCOMPARE(panel.Draw3D->windowTitle(), kPlainCaption);
    QVERIFY(!panel.Scene_Button->isEnabled());  // no scene yet
    OpenFromGallery(QStringLiteral("Klein bottle"));
    QCOMPARE(panel.Draw3D->windowTitle(), Caption(QStringLiteral("Klein bottle")));
    // Only the view window carries the scene's name; the panel keeps its own caption.
    QCOMPARE(panel.windowTitle(), QString("Control Panel"));
    QVERIFY(f_.dialogs->Errors.isEmpty());

    // One click shows the description, its lines joined into a paragraph.
    QVERIFY(panel.Scene_Button->isEnabled());
    QTest::mouseClick(panel.Scene_Button, Qt::LeftButton);
    SceneInfo* info = panel.SceneWindow;
    QVERIFY(info != nullptr);
    // Showing a window can take a few turns of the event loop, so the check is repeated until the
    // deadline.
    QTRY_VERIFY_WITH_TIMEOUT(info->isVisible(), kDeadlineMs);
    QCOMPARE(info->Name->text(), QString("Klein bottle"));
    QVERIFY2(info->Description->text().startsWith("Felix Klein described the one-sided closed "
                                                  "surface that bears his name in 1882."),
             qPrintable(info->Description->text()));
    QVERIFY(!info->Description->text().contains(u'\n'));
    QVERIFY(info->File->text().endsWith("klein_bottle.toml"));
    // CurrentScene is what the panel would save, so the name must be in it while the scene is in
    // view.
    QCOMPARE(QString::fromStdString(panel.CurrentScene().Name), QString("Klein bottle"));

    // Another formula is no longer the scene: the plain caption, Scene…
    // disabled, its window closed, and Save writes no name.
    const QString formula = panel.EditRov->text();
    // The change of text is handled inside setText, so the checks below need no waiting.
    panel.EditRov->setText(formula + "+0.1");
    QCOMPARE(panel.Draw3D->windowTitle(), kPlainCaption);
    QVERIFY(!panel.Scene_Button->isEnabled());
    QVERIFY(!info->isVisible());
    QVERIFY(panel.CurrentScene().Name.empty());
    QVERIFY(panel.CurrentScene().Description.empty());
    // Saved so, it is a scene of its own, named by its file.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    f_.dialogs->SceneFileAnswers = {folder.filePath("mine.toml")};
    panel.SaveScene();
    QVERIFY(f_.dialogs->Errors.isEmpty());
    // The caption falls back on the file's name without its extension, while the file itself stays
    // without a name, as the read below shows.
    QCOMPARE(panel.Draw3D->windowTitle(), Caption(QStringLiteral("mine")));
    Scene saved;
    QVERIFY(ReadSceneFile(folder.filePath("mine.toml").toStdString(), saved).Message.empty());
    QVERIFY(saved.Name.empty());
    QCOMPARE(ToQString(saved.Fields.EditRov), formula + "+0.1");
    // Klein's formula again: Klein bottle is back only when opened again.
    panel.EditRov->setText(formula);
    QCOMPARE(panel.Draw3D->windowTitle(), kPlainCaption);
    OpenFromGallery(QStringLiteral("Klein bottle"));
    panel.EditRov->setText(formula + "+0.1");
    panel.EditRov->setText(formula);  // the scene's formula again: back in view
    // The scene is recognized by its formula, so turning the view does not take its name away.
    panel.EditAlfa->setText("10");
    QCOMPARE(panel.Draw3D->windowTitle(), Caption(QStringLiteral("Klein bottle")));
    QVERIFY(panel.Scene_Button->isEnabled());

    // Another scene takes its place, in the open window too.
    QTest::mouseClick(panel.Scene_Button, Qt::LeftButton);
    OpenFromGallery(QStringLiteral("Torus"));
    QCOMPARE(panel.Draw3D->windowTitle(), Caption(QStringLiteral("Torus")));
    QCOMPARE(info->Name->text(), QString("Torus"));
    QVERIFY(info->File->text().endsWith("torus.toml"));
  }

  void aSceneWithoutANameIsNamedByItsFile() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The blank in the name checks that only the extension is cut off.
    const QString path = folder.filePath("my shape.toml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("format = 1\nformula = \"x^2+y^2+z^2-1\"\n");
    // Closing writes out the buffer, so LoadScene finds the complete file.
    file.close();
    Panel().LoadScene(path);
    QVERIFY(f_.dialogs->Errors.isEmpty());
    QCOMPARE(Panel().Draw3D->windowTitle(), Caption(QStringLiteral("my shape")));
    QTest::mouseClick(Panel().Scene_Button, Qt::LeftButton);
    QVERIFY(Panel().SceneWindow != nullptr);
    QCOMPARE(Panel().SceneWindow->Name->text(), QString("my shape"));
    // A scene without a description gets this fixed sentence instead of an empty window.
    QCOMPARE(Panel().SceneWindow->Description->text(), QString("(The scene has no description.)"));
    QVERIFY(Panel().CurrentScene().Name.empty());  // Save invents no name
  }

  void theFormulaFieldGrowsWithThePanel() {
    TControl_Panel& panel = Panel();
    const int height = panel.height();
    QCOMPARE(panel.width(), kPanelClientWidth);
    QCOMPARE(panel.minimumWidth(), kPanelClientWidth);
    // Equal minimum and maximum heights mean that the panel can grow in width only.
    QCOMPARE(panel.minimumHeight(), height);
    QCOMPARE(panel.maximumHeight(), height);
    QCOMPARE(panel.EditRov->geometry(), QRect(11, 23, 206, 21));
    QCOMPARE(panel.Start_Button->geometry(), QRect(268, 7, 77, 26));
    QCOMPARE(panel.Exit_Button->geometry(), QRect(268, 39, 77, 26));
    QCOMPARE(panel.StaticText1->pos(), QPoint(224, 24));
    // The default formula does not fit 206 pixels: the tooltip has it whole.
    const QString formula = panel.EditRov->text();
    QVERIFY(panel.EditRov->toolTip().endsWith(formula));
    QVERIFY(panel.EditRov->toolTip().startsWith(FieldToolTip(PanelField::EditRov)));

    // The widgets that may change with the width: the formula field is stretched, the other three
    // move along with its right end.
    const QSet<QWidget*> moving = {panel.EditRov, panel.StaticText1, panel.Start_Button,
                                   panel.Exit_Button};
    QHash<QWidget*, QRect> kept;
    // Only direct children are taken, because their geometry is relative to the panel. Windows
    // that merely have the panel as parent have positions of their own and are left out.
    for (QWidget* child : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!moving.contains(child) && !child->isWindow()) kept.insert(child, child->geometry());
    }
    // Guards the comparison below, which would pass without checking a thing if no children had
    // been found.
    QVERIFY(kept.size() > 60);

    // The extra 200 pixels of height are asked for on purpose and must be refused.
    panel.resize(kPanelClientWidth + 400, height + 200);
    QTRY_COMPARE_WITH_TIMEOUT(panel.width(), kPanelClientWidth + 400, kDeadlineMs);
    QCOMPARE(panel.height(), height);
    // The 400 extra pixels go into the field, 206 + 400 = 606, and the same 400 is added to the
    // left edges below: 224 becomes 624 and 268 becomes 668.
    QCOMPARE(panel.EditRov->geometry(), QRect(11, 23, 606, 21));
    QCOMPARE(panel.StaticText1->pos(), QPoint(624, 24));
    QCOMPARE(panel.Start_Button->geometry(), QRect(668, 7, 77, 26));
    QCOMPARE(panel.Exit_Button->geometry(), QRect(668, 39, 77, 26));
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
      QVERIFY2(it.key()->geometry() == it.value(), qPrintable(it.key()->objectName()));
    }
    // Wide enough now: the tooltip is the field's own.
    QCOMPARE(panel.EditRov->toolTip(), FieldToolTip(PanelField::EditRov));

    panel.resize(kPanelClientWidth, height);
    // Going back must restore the exact places, so the layout may not gather errors from one
    // resize to the next.
    QTRY_COMPARE_WITH_TIMEOUT(panel.width(), kPanelClientWidth, kDeadlineMs);
    QCOMPARE(panel.EditRov->geometry(), QRect(11, 23, 206, 21));
    QCOMPARE(panel.Start_Button->geometry(), QRect(268, 7, 77, 26));
    QVERIFY(panel.EditRov->toolTip().endsWith(formula));
  }

  // The value belonging to a position is from + (to - from) * position / 1000. The first two rows
  // are named after the noisy double of that sum, which the field must not show.
  void aSliderWritesTheShortestTextOfItsStep_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    // 0.7 + 0.05 * 847 / 1000 is 0.74235. One digit fewer would be off by a whole step of 0.00005.
    QTest::newRow("0.7423500000000001") << "0.7"
                                        << "0.75" << 847 << "0.74235";
    QTest::newRow("-0.33399999999999996") << "-1"
                                          << "1" << 333 << "-0.334";
    // The exact value is 0.30765 and a step is 0.00045. The text 0.3076 is off by 0.00005, less
    // than a quarter step of 0.0001125, so the fifth digit can go. 0.308 would be off by 0.00035,
    // which is too far.
    QTest::newRow("quarter step") << "0.3"
                                  << "0.75" << 17 << "0.3076";
    QTest::newRow("end") << "0.7"
                         << "0.75" << 1000 << "0.75";
  }
  void aSliderWritesTheShortestTextOfItsStep() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, position);
    QFETCH(QString, text);
    // The formula has to use k for the first parameter to have an effect; the fresh panel's
    // formula is replaced for that.
    Panel().EditRov->setText("x^2+y^2+z^2-1+k*x");
    Panel().Plocha();
    ParameterRow& k = Panel().ParamRows[0];
    // The range is set before the slider moves, because the text is worked out from the range that
    // holds at that moment.
    k.From->setText(from);
    k.To->setText(to);
    k.Slider->setValue(position);
    QCOMPARE(k.Value->text(), text);
    // Acts as if the user left the field: the text is read back, and the shortened value must lead
    // to the same position, or the slider would jump.
    emit k.Value->editingFinished();
    QCOMPARE(k.Slider->value(), position);
    Panel().Interaction().WaitIdle();
    QVERIFY(f_.dialogs->Errors.isEmpty());
  }

  void aDragWritesTheAnglesWithoutRoundingNoise() {
    TControl_Panel& panel = Panel();
    // Both angles start at 4.4, a value whose difference with 6 has no exact double, so a plain
    // conversion would show the noise.
    panel.EditAlfa->setText("4.4");
    panel.EditBeta->setText("4.4");
    panel.Plocha();
    QWidget* image = panel.Draw3D->Image;
    // Qt wants both the button that changed and the buttons held afterwards: a press lists its
    // button in both, a move changes none, and a release holds none.
    auto mouse = [image](QEvent::Type type, QPoint at, Qt::MouseButton button,
                         Qt::MouseButtons held) {
      QMouseEvent event(type, QPointF(at), QPointF(image->mapToGlobal(at)), button, held,
                        Qt::NoModifier);
      QApplication::sendEvent(image, &event);
    };
    // 4.4 - 12 / 2 is -1.5999999999999996 as the sum gives it.
    mouse(QEvent::MouseButtonPress, {200, 200}, Qt::LeftButton, Qt::LeftButton);
    // The mouse goes 12 pixels right and 12 up. Half a degree for each pixel takes 6 off both
    // angles.
    mouse(QEvent::MouseMove, {212, 188}, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {212, 188}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(panel.EditAlfa->text(), QString("-1.6"));
    QCOMPARE(panel.EditBeta->text(), QString("-1.6"));
    panel.Interaction().WaitIdle();
    QVERIFY(f_.dialogs->Errors.isEmpty());
  }

  void theWheelAndAResizeWriteShortBoundsSeenWhole() {
    TControl_Panel& panel = Panel();
    panel.EditX1->setText("-0.9");
    panel.EditX2->setText("0.61");
    // Follows the two x bounds because the upper y bound is computed from them, so that the square
    // picture keeps one scale in both directions.
    panel.SetY2();
    panel.Plocha();
    Window2D window;
    // The window is read before the wheel turns, since the zoom overwrites these fields. The upper
    // y bound comes from the field, as SetY2 wrote it.
    QVERIFY(ReadWindow("-0.9", "0.61", "-1.5", panel.EditY2->text().toStdString(), window));
    Wheel({123, 77}, 3 * 120);
    // The same zoom computed directly, at the same pixel and for three notches, gives the exact
    // bounds to measure the short texts against.
    const ZoomResult zoom = ZoomWindow(window, 123, 77, 500, 500, 3);
    QVERIFY(zoom.WithinLimits);
    // The width of one picture pixel in the zoomed window, which sets how much a bound may be
    // rounded.
    const double pixel = (zoom.Window.X2 - zoom.Window.X1) / 500;
    const std::pair<QLineEdit*, double> bounds[] = {{panel.EditX1, zoom.Window.X1},
                                                    {panel.EditX2, zoom.Window.X2},
                                                    {panel.EditY1, zoom.Window.Y1}};
    for (const auto& [edit, exact] : bounds) {
      const std::string text = edit->text().toStdString();
      QVERIFY2(text.size() <= 7, text.c_str());  // the double has 16 or 17 digits
      double read = 0.0;
      QVERIFY(ReadRealText(text, read));
      // An error of at most an eighth of a pixel keeps the shortened bound from visibly shifting
      // the picture.
      QVERIFY2(std::fabs(read - exact) <= pixel / 8, text.c_str());
      // With the cursor at the start a narrow field shows the beginning of the number, its sign
      // and leading digits, instead of the tail.
      QCOMPARE(edit->cursorPosition(), 0);
      QVERIFY2(TextIsSeenWhole(edit), text.c_str());
    }
    // The wheel's drawing and the events it left must be finished before the window is resized, so
    // that they do not mix with the new size.
    panel.Interaction().WaitIdle();
    QCoreApplication::processEvents();

    // The view window resized by hand: the same scale, short bounds.
    TDraw3D& view = *panel.Draw3D;
    // The picture is 500 pixels high here, so view.height() - 500 is what the window needs besides
    // it. Adding that leaves exactly 370 for the picture.
    view.resize(430, 370 + (view.height() - 500));
    // Called directly in place of the end of a drag on the window's edge; the new size goes into
    // the Size field here.
    view.EndHandResize();
    QCOMPARE(panel.EditSize->text(), QString("430x370"));
    for (QLineEdit* edit : {panel.EditX1, panel.EditX2, panel.EditY1}) {
      QVERIFY2(edit->text().size() <= 8, qPrintable(edit->text()));
      QVERIFY2(TextIsSeenWhole(edit), qPrintable(edit->text()));
    }
    // A long typed bound is read whole in the tooltip.
    panel.EditX1->setText("-0.7109485714285714");
    QVERIFY(panel.EditX1->toolTip().endsWith("-0.7109485714285714"));
    QVERIFY(f_.dialogs->Errors.isEmpty());
  }

  // The shorter side keeps the default extent of 3 and the longer one grows in proportion: for
  // 320x200, 3 * 320 / 200 = 4.8, which is -2.4 to 2.4. The rows also fix how the bounds are
  // written, with two decimals for y2.
  void aSizeThatIsNotSquareDrawsWhatRenderDraws_data() {
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("leaveTheField");
    QTest::addColumn<QStringList>("bounds");  // x1, x2, y1, y2 as the panel writes them
    QTest::newRow("wide") << "320x200" << true << QStringList{"-2.4", "2.4", "-1.5", "1.50"};
    QTest::newRow("tall") << "200x320" << true << QStringList{"-1.5", "1.5", "-2.4", "2.40"};
    // Here the Size field is not left before drawing, so the drawing itself must take up the new
    // size. 3 * 1000 / 700 is about 4.2857, half of it 2.142857143.
    QTest::newRow("Start at once")
        << "1000x700" << false << QStringList{"-2.142857143", "2.142857143", "-1.5", "1.50"};
    // A single number stands for both sides, so the bounds stay at their defaults.
    QTest::newRow("square, larger") << "640" << true << QStringList{"-1.5", "1.5", "-1.5", "1.50"};
  }
  void aSizeThatIsNotSquareDrawsWhatRenderDraws() {
    QFETCH(QString, size);
    QFETCH(bool, leaveTheField);
    QFETCH(QStringList, bounds);
    TControl_Panel& panel = Panel();
    panel.EditSize->setText(size);
    // setText alone does not report the end of editing, so leaving the field is signalled by hand.
    if (leaveTheField) emit panel.EditSize->editingFinished();
    panel.Plocha();
    QVERIFY(f_.dialogs->Errors.isEmpty());
    const QStringList written{panel.EditX1->text(), panel.EditX2->text(), panel.EditY1->text(),
                              panel.EditY2->text()};
    QCOMPARE(written, bounds);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString png = folder.filePath("render.png");
    QProcess render;
    // The tool is given no scene, only a size, so both programs draw from their defaults and the
    // pixels can be compared.
    render.start(QStringLiteral(ISOSHADE_CLI_TOOL), {"render", "--size", size, "-o", png});
    // Also false if the program could not be started, which keeps the exit code below from being
    // read without a run.
    QVERIFY(render.waitForFinished(kDeadlineMs));
    QCOMPARE(render.exitCode(), 0);
    VerifyPictureIs(png);

    // Back to the square: the default texts and the default picture.
    panel.EditSize->setText("500");
    // The bounds must come back as the exact default texts, including 1.50 with its two decimals,
    // and not as numbers rounded on the way through the other size.
    emit panel.EditSize->editingFinished();
    const QStringList square{panel.EditX1->text(), panel.EditX2->text(), panel.EditY1->text(),
                             panel.EditY2->text()};
    QCOMPARE(square, (QStringList{"-1.5", "1.5", "-1.5", "1.50"}));
  }
};

}  // namespace isoshade

// Makes the program's main with a QApplication for the real windows; the moc output for the class
// follows it.
QTEST_MAIN(isoshade::SceneViewTest)
#include "scene_view_test.moc"
