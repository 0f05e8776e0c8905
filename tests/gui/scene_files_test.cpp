// Scene files in the desktop program, through the real windows: Open and
// Save on the control panel (asking before replacing a file), the Gallery
// menu sorted by the scenes' names, files dropped on either
// window, F1's formula page and the fields' tooltips; the view window's
// Ctrl+S still saves the picture.
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <fstream>

#include "app/message_meaning.h"
#include "app/parameter_slider.h"
#include "app/read_scene.h"
#include "app/run_scene.h"
#include "app/write_scene.h"
#include "base/messages.h"
#include "gui/field_tooltips.h"
#include "gui/qt_text.h"
#include "panel_fixture.h"

namespace isoshade {

namespace {

// Builds a path from the compile-time gallery folder and a file name without its extension:
// "heart" gives the folder's heart.toml. Nothing checks here that the file exists.
QString GalleryScene(const char* stem) {
  return QStringLiteral(ISOSHADE_GALLERY_DIR "/%1.toml").arg(QString::fromUtf8(stem));
}

// Copies the pixel buffer, Stride() bytes for each row, so the result stays valid after the bitmap
// is redrawn or destroyed. The cast makes the size a std::size_t product instead of an int one.
std::vector<std::uint8_t> PictureBytes(const Bitmap24& image) {
  return {image.Data(), image.Data() + static_cast<std::size_t>(image.Stride()) * image.Height()};
}

// The picture a scene draws without any window.
std::vector<std::uint8_t> HeadlessPicture(const Scene& scene) {
  // A context of its own keeps the fixture's state out of the reference picture. It is prepared
  // before the scene runs, and the bytes are copied out before it is destroyed on return.
  auto context = std::make_unique<EngineContext>();
  PrepareViewWindow(*context);
  RunScene(scene, *context);
  return PictureBytes(context->Images.Image);
}

// Drags a file over a window and drops it there, as the window system
// delivers it; returns whether the window accepted the drag.
bool DropFile(QWidget* window, const QString& path) {
  // The events keep only a pointer to this object, so it must outlive both sendEvent calls, which
  // deliver synchronously.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &enter);
  // A window that refuses the drag gets no drop. The result therefore speaks of the drag alone;
  // whether the drop opened anything has to be checked by the caller.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &drop);
  return true;
}

}  // namespace

// Each test queues its answers in f_.dialogs, acts on the panel or the view window, and then
// compares the fields, the recorded dialogs and the picture. The expected values come from reading
// the same scene without windows, so the tests hold no pixel data of their own.
class SceneFilesTest : public QObject {
  Q_OBJECT

 private:
  PanelFixture f_;
  // One folder serves the whole run, unlike the windows, which are opened for each test. Files
  // stay behind for later tests, so a name used again must be overwritten (as "bad.toml" is) or a
  // save to it would meet an existing file.
  QTemporaryDir folder_;

  // Compares the fields as text, so "1" and "1.0" would differ. A failing QCOMPARE returns from
  // this helper only: the calling test is marked as failed but runs on.
  void ExpectFields(const PanelFields& expected) {
    for (int i = 0; i < kPanelFieldCount; ++i) {
      const auto field = static_cast<PanelField>(i);
      QCOMPARE(f_.panel->Edit(field)->text(), ToQString(FieldText(expected, field)));
    }
  }

 private slots:
  // Qt Test calls init and cleanup by name around each test function, and around each row of a
  // test with data, so no test sees field texts typed by another.
  void init() { f_.Open(); }
  void cleanup() { f_.Close(); }

  void ctrlOOpensASceneAndDrawsItsPicture() {
    Scene scene;
    // An empty message means the file was read. The scene read here is the expected value for
    // everything the panel shows below.
    QCOMPARE(ToQString(ReadSceneFile(GalleryScene("heart").toStdString(), scene).Message),
             QString());
    // The answer has to be queued before the key press, because the dialog is asked for while the
    // key is handled and the results are checked straight after.
    f_.dialogs->SceneFileAnswers.push_back(GalleryScene("heart"));
    ActivatePanel();
    QTest::keyClick(f_.panel.get(), Qt::Key_O, Qt::ControlModifier);
    // One entry is recorded for each scene dialog shown, and false stands for opening. The
    // comparison thus also proves that there was exactly one dialog.
    QCOMPARE(f_.dialogs->SceneDialogSaves, std::vector<bool>{false});
    ExpectFields(scene.Fields);
    QCOMPARE(f_.context->View.Surface.Red, scene.Color.Red);
    QCOMPARE(f_.context->View.Surface.Blue, scene.Color.Blue);
    QVERIFY(f_.dialogs->Errors.isEmpty());
    QVERIFY(PictureBytes(f_.context->Images.Image) == HeadlessPicture(scene));
  }

  void ctrlSOnThePanelSavesTheSceneAndTheViewStillSavesThePicture() {
    // The decimal comma and the leading blank of the next field are deliberate: saving must keep
    // the texts as typed, neither trimmed nor rewritten as numbers.
    f_.panel->EditRov->setText(QStringLiteral("x^2+y^2+z^2-0,5"));
    f_.panel->EditAlfa->setText(QStringLiteral(" 12"));
    const QString scenePath = folder_.filePath(QStringLiteral("mine.toml"));
    f_.dialogs->SceneFileAnswers.push_back(scenePath);
    ActivatePanel();
    QTest::keyClick(f_.panel.get(), Qt::Key_S, Qt::ControlModifier);
    Scene saved;
    QCOMPARE(ToQString(ReadSceneFile(scenePath.toStdString(), saved).Message), QString());
    QCOMPARE(ToQString(saved.Fields.EditRov), QStringLiteral("x^2+y^2+z^2-0,5"));
    QCOMPARE(ToQString(saved.Fields.EditAlfa), QStringLiteral(" 12"));
    // The test never sets a colour, so this is the one the panel starts with. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(saved.Color, (Rgb{10, 150, 255}));

    const QString picturePath = folder_.filePath(QStringLiteral("picture.png"));
    // Pictures and scenes have separate answer queues, so an emptied FileAnswers shows below that
    // the picture dialog was the one used.
    f_.dialogs->FileAnswers.push_back(picturePath);
    f_.panel->Draw3D->activateWindow();
    // The same shortcut means different things in the two windows, so the view window must be the
    // active one before the key is sent.
    QVERIFY(QTest::qWaitForWindowActive(f_.panel->Draw3D, kDeadlineMs));
    QTest::keyClick(f_.panel->Draw3D, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(f_.dialogs->FileAnswers.empty());
    // Still the single dialog from the panel's save: Ctrl+S in the view window did not ask for a
    // scene file as well.
    QCOMPARE(f_.dialogs->SceneDialogSaves.size(), std::size_t{1});
    QVERIFY(QFile::exists(picturePath));
  }

  // Save over a file that exists asks first: No writes nothing, Yes
  // replaces it; a new name is not asked about.
  void savingOverAFileAsksFirst() {
    const QString path = folder_.filePath(QStringLiteral("kept.toml"));
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the panel looks at it.
    std::ofstream(path.toStdString()) << "format = 1\n";
    f_.dialogs->SceneFileAnswers = {path};
    f_.dialogs->ReplaceAnswers = {false};
    f_.panel->SaveScene();
    QCOMPARE(f_.dialogs->ReplaceAsked, QStringList{path});
    // "format = 1" and its line feed are 11 bytes, so the size shows that the refused save left
    // the file alone.
    QCOMPARE(QFileInfo(path).size(), 11);

    // Two saves but only one replace answer: the first save asks about the existing file, the
    // second goes to a new name. The total of questions therefore rises from 1 to 2, not to 3.
    f_.dialogs->SceneFileAnswers = {path, folder_.filePath(QStringLiteral("fresh.toml"))};
    f_.dialogs->ReplaceAnswers = {true};
    f_.panel->SaveScene();
    f_.panel->SaveScene();
    QCOMPARE(f_.dialogs->ReplaceAsked.size(), 2);
    QVERIFY(f_.dialogs->Errors.isEmpty());
    for (const QString& saved : {path, folder_.filePath(QStringLiteral("fresh.toml"))}) {
      Scene scene;
      QCOMPARE(ToQString(ReadSceneFile(saved.toStdString(), scene).Message), QString());
      QCOMPARE(scene.Fields.EditRov, f_.panel->EditRov->text().toStdString());
    }
  }

  void aFileThatIsNoSceneChangesNothing() {
    const QString path = folder_.filePath(QStringLiteral("bad.toml"));
    // The bare number on the second line is the mistake: field values are strings in quotes. The
    // expected message below names that line.
    std::ofstream(path.toStdString()) << "format = 1\npoints = 25\n";
    f_.panel->EditAlfa->setText(QStringLiteral("33"));
    // Takes the fields as they stand after the edit to "33", so a refused file that reset the
    // panel to its defaults would be noticed too. FieldText gives a reference here, which is what
    // lets the loop assign through it.
    const PanelFields before = [&] {
      PanelFields fields;
      for (int i = 0; i < kPanelFieldCount; ++i) {
        const auto field = static_cast<PanelField>(i);
        FieldText(fields, field) = f_.panel->Edit(field)->text().toStdString();
      }
      return fields;
    }();
    f_.panel->LoadScene(path);
    QCOMPARE(f_.dialogs->Errors.size(), 1);
    QCOMPARE(f_.dialogs->Errors[0].Caption, QStringLiteral("Error"));
    QCOMPARE(f_.dialogs->Errors[0].Text,
             path + QStringLiteral(":2: key 'points': must be a string in quotes (the text as "
                                   "typed), not an integer"));
    ExpectFields(before);
    // White differs from the background colour, so an untouched picture counts in full; a drawing
    // that painted any background would lower the count.
    QCOMPARE(f_.CountNotBackground(), kPictureSide * kPictureSide);  // nothing drawn: white
  }

  void aMalformedFieldIsLoadedAndFocusedWithThePanelMessage() {
    const QString path = folder_.filePath(QStringLiteral("field.toml"));
    // Unlike a file of the wrong shape, this one is a proper scene whose third line holds a text
    // that is no number. Its fields are filled in, the bad one included, so that the user can
    // correct it in place.
    std::ofstream(path.toStdString())
        << "format = 1\nformula = \"x^2+y^2+z^2-1\"\ndist = \"1,5\"\n";
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // check at the end depends on this call.
    ActivatePanel();
    f_.panel->LoadScene(path);
    QCOMPARE(f_.dialogs->Errors.size(), 1);
    QCOMPARE(f_.dialogs->Errors[0].Text,
             path + QStringLiteral(":3: key 'dist': '1,5': ") + ToQString(msg::kBadNumber));
    QCOMPARE(f_.panel->EditD->text(), QStringLiteral("1,5"));
    QCOMPARE(f_.panel->EditRov->text(), QStringLiteral("x^2+y^2+z^2-1"));
    QCOMPARE(QApplication::focusWidget(), f_.panel->EditD);
  }

  void aSceneWithParametersAndPictureOptionsFillsBothGroupsAndSaveKeepsThem() {
    Scene scene;
    scene.Name = "Squeezed ball";
    scene.Fields.EditRov = "x^2+y^2+k*z^2-1";
    scene.Fields.EditNodalPoints = "15";
    scene.Fields.EditParamK = "3.25";
    scene.Fields.ParamRanges[0] = {"1", "4"};
    scene.Picture.Depth = true;
    scene.Picture.TwoSided = true;
    scene.Picture.BackColor = Rgb{0, 200, 90};
    scene.Picture.Ambient = "15";
    scene.Picture.Size = "240x180";
    scene.Picture.Smooth = "2";
    scene.Fields.EditY2 = "0.75";  // the window for 240 x 180
    const QString path = folder_.filePath(QStringLiteral("options.toml"));
    // The input is written by the program's own writer, so the test covers the way from writer to
    // reader to panel and back. An empty message means success.
    QCOMPARE(ToQString(WriteSceneFile(scene, path.toStdString())), QString());

    f_.panel->LoadScene(path);
    // The message may be built even when the check holds, so the conditional keeps Errors[0] from
    // being read out of an empty list.
    QVERIFY2(f_.dialogs->Errors.isEmpty(),
             qPrintable(f_.dialogs->Errors.isEmpty() ? "" : f_.dialogs->Errors[0].Text));
    ExpectFields(scene.Fields);
    // This reference is used again after the refused file below, to show that the row kept its
    // values.
    const ParameterRow& k = f_.panel->ParamRows[0];
    QCOMPARE(k.From->text(), QStringLiteral("1"));
    QCOMPARE(k.To->text(), QStringLiteral("4"));
    QVERIFY(k.Value->isEnabled());                               // the formula uses K
    // The slider stands at the value's share of its range: (3.25 - 1) / (4 - 1) = 0.75 of the
    // steps. The next row, which the scene leaves alone, stands in the middle.
    QCOMPARE(k.Slider->value(), kParameterSliderSteps * 3 / 4);  // 3.25 of 1 to 4
    QCOMPARE(f_.panel->ParamRows[1].Slider->value(), kParameterSliderSteps / 2);
    QVERIFY(f_.panel->DepthCheck->isChecked());
    QVERIFY(f_.panel->TwoSidedCheck->isChecked());
    QCOMPARE(f_.panel->EditAmbient->text(), QStringLiteral("15"));
    QCOMPARE(f_.panel->EditSize->text(), QStringLiteral("240x180"));
    QCOMPARE(f_.panel->EditSmooth->text(), QStringLiteral("2"));
    QCOMPARE(f_.panel->BackIndicator->pixmap().toImage().pixelColor(2, 2), QColor(0, 200, 90));
    QCOMPARE(f_.context->Images.Image.Width(), 240);
    QCOMPARE(f_.context->Images.Image.Height(), 180);
    QVERIFY(PictureBytes(f_.context->Images.Image) == HeadlessPicture(scene));

    // Save writes back what was opened, byte for byte.
    const QString savedPath = folder_.filePath(QStringLiteral("saved.toml"));
    f_.dialogs->SceneFileAnswers.push_back(savedPath);
    f_.panel->SaveScene();
    Scene saved;
    QCOMPARE(ToQString(ReadSceneFile(savedPath.toStdString(), saved).Message), QString());
    // Comparing the written form of both scenes covers whatever the writer puts out, beyond the
    // fields checked one by one above.
    QCOMPARE(ToQString(SceneText(saved)), ToQString(SceneText(scene)));

    // A refused file leaves both groups as they are.
    const QString bad = folder_.filePath(QStringLiteral("bad.toml"));
    // The value for k is well formed and comes before the bad line, the fifth. That k still reads
    // 3.25 afterwards shows that nothing is applied until the whole file has been accepted.
    std::ofstream(bad.toStdString())
        << "format = 1\n[parameters.k]\nvalue = \"0\"\n[picture]\ndepth = \"no\"\n";
    f_.panel->LoadScene(bad);
    QCOMPARE(f_.dialogs->Errors.size(), 1);
    QCOMPARE(f_.dialogs->Errors[0].Text,
             bad + QStringLiteral(":5: key 'picture.depth': must be true or false (without "
                                  "quotes), not a string"));
    QCOMPARE(k.Value->text(), QStringLiteral("3.25"));
    QCOMPARE(k.From->text(), QStringLiteral("1"));
    QVERIFY(f_.panel->DepthCheck->isChecked());
    QCOMPARE(f_.panel->EditSize->text(), QStringLiteral("240x180"));
  }

  // The clip region and the look live in their own windows: a gallery
  // scene that uses them opens with them filled, draws what the scene
  // draws without windows, and saves back byte for byte.
  void aSceneWithAClipOrALookKeepsItInItsWindows_data() {
    QTest::addColumn<QString>("stem");
    for (const char* stem : {"barth_sextic_in_sphere", "dupin_cyclide_cut_open", "torus_with_axes",
                             "genus_two_glossy", "torus_curvature", "saddle_heights"}) {
      // The stem serves both as the row's name in the test log and as the value fetched by the
      // test. QFETCH finds a column by the variable's name and needs the same type.
      QTest::newRow(stem) << QString::fromUtf8(stem);
    }
  }
  void aSceneWithAClipOrALookKeepsItInItsWindows() {
    QFETCH(QString, stem);
    const QString path = GalleryScene(stem.toUtf8().constData());
    Scene scene;
    QCOMPARE(ToQString(ReadSceneFile(path.toStdString(), scene).Message), QString());
    // Guards the test itself: a scene with neither clip, axes, second light nor colouring would
    // compare defaults with defaults and prove nothing.
    QVERIFY(!(scene.Picture.Clip == ClipFields()) || scene.Picture.Axes ||
            !scene.Picture.Light2.empty() || !(scene.Picture.Color == ColorFields()));
    f_.panel->LoadScene(path);
    QVERIFY(f_.dialogs->Errors.isEmpty());
    QCOMPARE(f_.panel->EditClipSphere->text(), ToQString(scene.Picture.Clip.Sphere));
    QCOMPARE(f_.panel->EditClipPlanes->text(), ToQString(scene.Picture.Clip.Planes));
    QCOMPARE(f_.panel->CapsCheck->isChecked(), scene.Picture.Clip.Caps);
    QCOMPARE(f_.panel->EditSpecular->text(), ToQString(scene.Picture.Specular));
    QCOMPARE(f_.panel->AxesCheck->isChecked(), scene.Picture.Axes);
    QCOMPARE(f_.panel->EditColorBy->text(), ToQString(scene.Picture.Color.ColorBy));
    QCOMPARE(f_.panel->EditColorRange->text(), ToQString(scene.Picture.Color.ColorRange));
    QCOMPARE(f_.panel->EditContours->text(), ToQString(scene.Picture.Color.Contours));
    QCOMPARE(f_.panel->LegendCheck->isChecked(), scene.Picture.Color.Legend);
    QVERIFY(PictureBytes(f_.context->Images.Image) == HeadlessPicture(scene));
    // Rows share the folder, so each saves under its own stem and meets no existing file that
    // would have to be asked about.
    const QString savedPath = folder_.filePath(stem + QStringLiteral(".toml"));
    f_.dialogs->SceneFileAnswers.push_back(savedPath);
    f_.panel->SaveScene();
    Scene saved;
    QCOMPARE(ToQString(ReadSceneFile(savedPath.toStdString(), saved).Message), QString());
    QCOMPARE(ToQString(SceneText(saved)), ToQString(SceneText(scene)));
  }

  // A clip or look field that does not read: the box names it and its
  // window opens with the field in focus; nothing is drawn.
  void aBadClipOrLookFieldOpensItsWindowAtTheField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
    // The first column is the edit's object name, the second a text the field must refuse, the
    // third the words by which the error box has to name the field and its window.
    QTest::newRow("sphere") << "EditClipSphere"
                            << "0,0,0,-1"
                            << "Clip sphere, in Clip";
    QTest::newRow("G") << "EditClipFormula"
                       << "x+"
                       << "Clip G, in Clip";
    QTest::newRow("specular") << "EditSpecular"
                              << "-3"
                              << "Specular, in Look";
    QTest::newRow("color by") << "EditColorBy"
                              << "x+"
                              << "Color by, in Look";
    QTest::newRow("contours") << "EditContours"
                              << "-1"
                              << "Contours, in Look";
  }
  void aBadClipOrLookFieldOpensItsWindowAtTheField() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, named);
    // The search goes through all descendants of the panel, so the Clip and Look windows must stay
    // its children, and the edits must keep their object names, for this to find them.
    auto* edit = f_.panel->findChild<QLineEdit*>(field);
    QVERIFY(edit != nullptr);
    edit->setText(text);
    const int runs = f_.panel->RunsStarted();
    f_.panel->Plocha();
    // A run that ends at a bad field still counts as started, so the error came from this one call
    // and no second run followed.
    QCOMPARE(f_.panel->RunsStarted(), runs + 1);
    QCOMPARE(f_.dialogs->Errors.size(), 1);
    QVERIFY2(f_.dialogs->Errors[0].Explanation.contains(named),
             qPrintable(f_.dialogs->Errors[0].Explanation));
    QWidget* window = edit->window();
    // window() gives the top-level widget holding the edit. It must be a window other than the
    // panel, and one that is already visible when the run returns.
    QVERIFY(window != f_.panel.get());
    QVERIFY(window->isVisible());
    // Activating another window takes effect through the event loop, so the focus is polled for
    // instead of being compared at once.
    QTRY_COMPARE(QApplication::focusWidget(), edit);
  }

  // A colour formula without a value at some places: the view window's
  // status detail after Start counts them, in both views.
  void aColourWithoutValuesSomewhereIsCountedInTheStatusDetail() {
    // ln(x) has no real value for x <= 0, so a surface reaching past x = 0 to the negative side
    // has places that cannot be coloured.
    f_.panel->EditColorBy->setText(QStringLiteral("ln(x)"));
    for (const bool exact : {false, true}) {
      f_.panel->ExactCheck->setChecked(exact);
      f_.panel->Plocha();
      // Places without a value are no error: the run must finish without a box and report them in
      // the status detail only.
      QVERIFY(f_.dialogs->Errors.isEmpty());
      const QString unit = exact ? QStringLiteral(" pixels without a colour value")
                                 : QStringLiteral(" vertices without a colour value");
      // The detail may come after Plocha returns, hence the wait of up to 60 seconds. The two
      // views count different units, so text left from the first pass cannot satisfy the second.
      QTRY_VERIFY_WITH_TIMEOUT(f_.panel->Draw3D->StatusDetailText().contains(unit), 60000);
    }
  }

  void theGalleryMenuListsEverySceneByNameAndOpensIt() {
    QMenu* menu = f_.panel->Gallery_Button->menu();
    QVERIFY(menu != nullptr);
    const QDir gallery(QStringLiteral(ISOSHADE_GALLERY_DIR));
    // Equal counts mean that no scene file in the folder was left out of the menu. The cast gives
    // both sides the same type, as QCOMPARE requires.
    QCOMPARE(menu->actions().size(),
             static_cast<qsizetype>(gallery.entryList({QStringLiteral("*.toml")}).size()));
    QAction* sphere = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->text() == QStringLiteral("Sphere")) sphere = action;
    }
    QVERIFY(sphere != nullptr);
    // Sorted by the scenes' names, not by their files' ("heart.toml" holds
    // Taubin's heart).
    QStringList titles;
    for (QAction* action : menu->actions()) titles.append(action->text());
    QStringList sorted = titles;
    // The comparison ignores case, and the menu must use the same rule or the two lists differ.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
      return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QCOMPARE(titles, sorted);
    // This pair tells the two orders apart: by file name "heart" comes before "sphere", by title
    // "Taubin's heart" comes after "Sphere".
    QVERIFY(titles.indexOf(QStringLiteral("Taubin's heart")) >
            titles.indexOf(QStringLiteral("Sphere")));
    sphere->trigger();
    Scene scene;
    ReadSceneFile(GalleryScene("sphere").toStdString(), scene);
    ExpectFields(scene.Fields);
    QVERIFY(PictureBytes(f_.context->Images.Image) == HeadlessPicture(scene));
  }

  void aSceneDroppedOnEitherWindowOpens() {
    QVERIFY(DropFile(f_.panel.get(), GalleryScene("ellipsoid")));
    Scene ellipsoid;
    ReadSceneFile(GalleryScene("ellipsoid").toStdString(), ellipsoid);
    ExpectFields(ellipsoid.Fields);

    // A different scene from the first drop, so the fields can match only if the view window's
    // drop really opened it.
    QVERIFY(DropFile(f_.panel->Draw3D, GalleryScene("sphere")));
    Scene sphere;
    ReadSceneFile(GalleryScene("sphere").toStdString(), sphere);
    ExpectFields(sphere.Fields);
    QVERIFY(PictureBytes(f_.context->Images.Image) == HeadlessPicture(sphere));

    // Anything else is not taken.
    QVERIFY(!DropFile(f_.panel.get(), folder_.filePath(QStringLiteral("picture.png"))));
    // Refusing a drag is silent: the user gets no error box for a file the window does not take.
    QVERIFY(f_.dialogs->Errors.isEmpty());
  }

  void f1ShowsTheFormulaLanguageAndEveryFieldHasATooltip() {
    ActivatePanel();
    QTest::keyClick(f_.panel.get(), Qt::Key_F1);
    QVERIFY(f_.panel->FormulaHelp != nullptr);
    QVERIFY(f_.panel->FormulaHelp->isVisible());
    auto* page = f_.panel->FormulaHelp->findChild<QTextBrowser*>();
    QVERIFY(page != nullptr);
    const QString text = page->toPlainText();
    // Samples of what the page must explain: how powers group, negative exponents, the panel's own
    // error texts and a function name.
    for (const char* part : {"2^3^2", "x^(-2)", "Chybny vyraz", "Chybne cislo", "sqrt"}) {
      QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    }
    // Hiding the page first makes the next check meaningful: the button has to bring it back by
    // itself, not find it open from F1.
    f_.panel->FormulaHelp->hide();
    f_.panel->Help_Button->click();
    QVERIFY(f_.panel->FormulaHelp->isVisible());
    for (int i = 0; i < kPanelFieldCount; ++i) {
      const auto field = static_cast<PanelField>(i);
      QVERIFY(!f_.panel->Edit(field)->toolTip().isEmpty());
    }
    for (const PictureField field :
         {PictureField::Ambient, PictureField::Size, PictureField::Smooth}) {
      QVERIFY(!f_.panel->PictureEdit(field)->toolTip().isEmpty());
    }
    for (const ParameterRow& row : f_.panel->ParamRows) {
      QVERIFY(!row.From->toolTip().isEmpty() && !row.To->toolTip().isEmpty());
    }
  }

  void aFormulaThatCannotBeReadPutsTheCursorWhereReadingStopped_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");
    // The cursor position counts from 0 while the message counts characters from 1, so cursor 2
    // goes with "stopped at character 3".
    QTest::addColumn<int>("cursor");
    // The box's explanation: where reading stopped, and the formula with
    // that place marked (the character after the cursor, or a blank past
    // the end).
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("marked");
    const QString ended = "The formula ends before it is complete";
    QTest::newRow("unknown word") << "x+xy" << ToQString(msg::kBadExpression) << 2
                                  << "stopped at character 3"
                                  << "x+[x]y";
    // Reading ran out of text, so the cursor stands behind the last of the 5 characters and the
    // mark holds blanks instead of a character.
    QTest::newRow("unclosed parenthesis")
        << "sin(x" << ToQString(msg::kBadExpression) << 5 << ended << "sin(x[&nbsp;&nbsp;]";
    // The cursor goes to the start of the number, position 2, and not to the second point that
    // spoils it.
    QTest::newRow("number inside the formula")
        << "x+1.2.3" << ToQString(msg::kBadNumber) << 2 << "stopped at character 3"
        << "x+[1].2.3";
    // The accented letter takes two bytes in UTF-8 but counts as one character, both for the
    // cursor and for the mark.
    QTest::newRow("a letter with a diacritic")
        << QString::fromUtf8("x+\u017E") << ToQString(msg::kBadExpression) << 2
        << "stopped at character 3" << QString::fromUtf8("x+[\u017E]");
    // The explanation is rich text, so the formula's own angle brackets must arrive escaped;
    // otherwise they would be taken for a tag and vanish from the box.
    QTest::newRow("markup in the formula is shown as text")
        << "x<b>" << ToQString(msg::kBadExpression) << 1 << "stopped at character 2"
        << "x[&lt;]b&gt;";
    // This formula is refused with the evaluation's message instead of the parser's, yet the
    // cursor and the mark must work the same way.
    QTest::newRow("missing operand at evaluation")
        << "x+" << ToQString(msg::kEvalBadExpression) << 2 << ended << "x+[&nbsp;&nbsp;]";
    // Sixty times "x+" makes 120 characters, so the question mark is at position 120, character
    // 121. The excerpt keeps 32 characters on each side (16 times "x+" and 32 times "y") with an
    // ellipsis for what was cut at either end.
    QTest::newRow("a long formula is shown around the place")
        << QString("x+").repeated(60) + "?" + QString(60, 'y') << ToQString(msg::kBadExpression)
        << 120 << "stopped at character 121"
        << "&hellip;" + QString("x+").repeated(16) + "[?]" + QString(32, 'y') + "&hellip;";
  }
  void aFormulaThatCannotBeReadPutsTheCursorWhereReadingStopped() {
    QFETCH(QString, formula);
    QFETCH(QString, message);
    QFETCH(int, cursor);
    QFETCH(QString, place);
    QFETCH(QString, marked);
    ActivatePanel();
    f_.panel->EditRov->setText(formula);
    QTest::mouseClick(f_.panel->Start_Button, Qt::LeftButton);
    QCOMPARE(f_.dialogs->Errors.size(), 1);
    QCOMPARE(f_.dialogs->Errors[0].Text, message);
    QCOMPARE(QApplication::focusWidget(), f_.panel->EditRov);
    QCOMPARE(f_.panel->EditRov->cursorPosition(), cursor);
    // The cursor is only placed: a selection would let the next key typed wipe out part of the
    // formula.
    QVERIFY(!f_.panel->EditRov->hasSelectedText());
    // The explanation, with the mark's markup written as brackets.
    QString explanation = f_.dialogs->Errors[0].Explanation;
    // The mark's styling is not part of the test, so any span tag becomes a bracket and the rows
    // can spell the mark as [x].
    explanation.replace(QRegularExpression("<span[^>]*>"), "[").replace("</span>", "]");
    // The meaning is plain text while the explanation is rich text, so it is escaped before the
    // search; an apostrophe or bracket in it could otherwise spoil the match.
    QVERIFY2(explanation.contains(ToQString(MeaningOf(message.toStdString())).toHtmlEscaped()),
             qPrintable(explanation));
    QVERIFY2(explanation.contains(place), qPrintable(explanation));
    QVERIFY2(explanation.contains(marked), qPrintable(explanation));
  }

 private:
  // Shortcuts and focus work only in the active window, and activation is merely a request, so
  // this waits for it up to the deadline. On a timeout only this helper returns; the calling test
  // goes on, already marked as failed.
  void ActivatePanel() {
    f_.panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f_.panel.get(), kDeadlineMs));
  }
};

}  // namespace isoshade

// Supplies main() with the application object and runs the private slots found through the
// meta-object. As the class is defined in a .cpp, its moc code has to be included after it, or the
// meta-object would be missing at link time.
QTEST_MAIN(isoshade::SceneFilesTest)
#include "scene_files_test.moc"
