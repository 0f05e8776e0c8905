// "Record…" on the control panel, driven as a user drives it: a parameter
// sweep into a WebP and a GIF whose decoded frames are the pictures Start
// draws for those values, a turn into PNG files, Cancel and Exit in the
// middle leaving no file (closing the view window too), one message for
// each bad request with the dialog left open for the entries it can check,
// the question before replacing a file, the status line after, and the
// dialog's own fields and keys.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <cstring>

#include "app/real_text.h"
#include "app/record_animation.h"
#include "app/start_pipeline.h"
#include "base/messages.h"
#include "gui/qt_text.h"
#include "gui/record_dialog.h"
#include "gui/saved_status.h"
#include "io/animation_decode.h"
#include "panel_fixture.h"

namespace isoshade {

namespace {

// A torus whose tube grows with K.
const char* const kTorus = "sqr(x^2+y^2+z^2+0.36-k^2)-1.44*(x^2+y^2)";

// Passed as the last argument of RecordDialog when a test wants every parameter offered. An array
// initialised with fewer values than kParameterCount would silently leave the rest false, so a new
// parameter needs another true here.
constexpr std::array<bool, kParameterCount> kAllUsed{true, true, true, true, true};

// Sizes are compared first, so Row(y) is valid for both pictures in the loop. Each row compares 3
// bytes per pixel, 480 for a width of 160, and whatever a row holds after its pixels plays no
// part.
bool SamePicture(const Bitmap24& a, const Bitmap24& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    if (std::memcmp(a.Row(y), b.Row(y), 3 * static_cast<std::size_t>(a.Width())) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Each test queues answers in FakeDialogs or sets a driver for the real dialog, then calls Record,
// which comes back when the recording has ended, and then looks at the messages, the status line
// and the folder. QtTest uses one object for all tests, so init must renew whatever a test
// changes.
class RecordTest : public QObject {
  Q_OBJECT

 private:
  PanelFixture f_;
  QTemporaryDir folder_;
  // Belongs to the panel opened last. It has to be looked up again after every Open, as init does,
  // because Close destroys the panel it was found on.
  RecordAction* action_ = nullptr;

  QString File(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
  // Lists hidden entries and folders as well as plain files, so a hidden temporary file or an
  // empty output folder left behind also fails a test that expects nothing here.
  QStringList Left() const {
    return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  // Row 0 is the parameter K. Only the ends of its range are set; its Value stays as it was, which
  // lets a test check that a sweep does not write to it.
  void SetTorusSweep(const char* from, const char* to) {
    f_.panel->EditRov->setText(kTorus);
    f_.panel->EditNodalPoints->setText("25");
    f_.panel->ParamRows[0].From->setText(from);
    f_.panel->ParamRows[0].To->setText(to);
  }

 private slots:
  // QtTest runs this before each test and before each data row; the table of bad requests also
  // calls it itself. The panel must be open before the action can be looked up on it.
  void init() {
    f_.Open();
    action_ = RecordAction::Of(*f_.panel);
    QVERIFY(action_ != nullptr);
    // Removes the folder itself along with its contents, so it is made again at once under the
    // same path. File would otherwise name paths in a folder that does not exist, and recordings
    // there would be refused.
    QDir(folder_.path()).removeRecursively();
    QDir().mkpath(folder_.path());
  }
  void cleanup() { f_.Close(); }

  void buttonSitsBesideTurn() {
    QPushButton* button = f_.panel->findChild<QPushButton*>("Record_Button");
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), QString::fromUtf8("Record…"));
    QVERIFY(button->isVisible() && button->isEnabled());
    // ClickFocus keeps the button out of the Tab order: a click gives it the focus, the Tab key
    // passes it by.
    QCOMPARE(button->focusPolicy(), Qt::ClickFocus);
    QVERIFY(f_.panel->rect().contains(button->geometry()));
    for (QWidget* other :
         std::initializer_list<QWidget*>{f_.panel->Turn_Button, f_.panel->StaticTextParameters,
                                         f_.panel->ParamRows[0].To, f_.panel->ParamRows[0].Play}) {
      QVERIFY2(!button->geometry().intersects(other->geometry()), qPrintable(other->objectName()));
    }
  }

  // The two formats are recorded from the same sweep. The WebP frames are compared byte for byte,
  // which needs lossless encoding; a GIF frame has at most 256 colours in its palette, so there
  // the count, the width and the delay are checked.
  void sweepFramesAreTheStartPicturesOfTheirValues() {
    SetTorusSweep("0.2", "-0.45");
    const Rgb color{200, 40, 90};
    f_.context->View.Surface = color;
    // The members are what moves, the frames, the frames per second and the path. Moving is 0 for
    // Turn and 1 to 5 for the parameters, so 1 is K. Each Record takes the next answer in the
    // queue.
    f_.dialogs->RecordAnswers.push_back(RecordRequest{1, 3, 10, File("sweep.webp")});
    f_.dialogs->RecordAnswers.push_back(RecordRequest{1, 3, 10, File("sweep.gif")});
    QTest::mouseClick(action_->Button, Qt::LeftButton);
    // RecordLast is the request the question started with, not the answer given to it: it shows 60
    // frames here although the answer asked for 3. After the second Record it holds the path
    // answered to the first.
    QCOMPARE(f_.dialogs->RecordLast.Frames, 60);  // the first question's defaults
    QCOMPARE(f_.dialogs->RecordLast.Fps, 25);
    QCOMPARE(f_.dialogs->RecordRanges[0].From, std::string("0.2"));
    action_->Record();
    QVERIFY(f_.dialogs->Errors.isEmpty());
    QCOMPARE(action_->LastMessage(), std::string());
    QCOMPARE(f_.dialogs->RecordLast.Path, File("sweep.webp"));  // the next starts from the last

    test::DecodedAnimation webp;
    test::DecodedAnimation gif;
    QVERIFY(test::DecodeWebP(File("sweep.webp").toStdString(), webp));
    QVERIFY(test::DecodeGif(File("sweep.gif").toStdString(), gif));
    QCOMPARE(webp.Frames.size(), std::size_t{3});
    QCOMPARE(gif.Frames.size(), std::size_t{3});
    QCOMPARE(gif.Width, kPictureSide);
    // 10 frames a second make 1000 / 10 = 100 ms for each frame.
    QCOMPARE(gif.DelaysMs[1], 100);
    for (int i = 0; i < 3; ++i) {
      // The expected picture takes the panel's fields with K replaced by the frame's value as
      // text, so it passes through the same reading of fields as a typed value. Text that lost
      // digits could shift the surface and change pixels.
      PanelFields fields = f_.panel->ReadFields();
      fields.EditParamK = ShortestRealText(SweepValue(0.2, -0.45, i, 3));
      const auto expected = StartInFreshContext(fields, color);
      QVERIFY(expected != nullptr);
      QVERIFY2(SamePicture(webp.Frames[static_cast<std::size_t>(i)], expected->Images.Image),
               qPrintable(QString("frame %1 at K %2").arg(i).arg(fields.EditParamK.c_str())));
    }
    // Guards the loop above against a sweep that has no visible effect. The formula uses k^2, so
    // the sign of K does not matter, but the tube radius goes from 0.2 to 0.45 and the first and
    // last pictures must differ.
    QVERIFY(!SamePicture(webp.Frames[0], webp.Frames[2]));
    // The panel's own fields are as they were.
    QCOMPARE(f_.panel->ParamRows[0].Value->text(), QString("0"));
  }

  // The picture options hold for the frames as for Start; options that do
  // not read give one message before anything is asked.
  void framesTakeThePictureOptions() {
    SetTorusSweep("0.1", "0.4");
    f_.panel->DepthCheck->setChecked(true);
    f_.panel->TwoSidedCheck->setChecked(true);
    f_.panel->EditSize->setText("160x120");
    f_.panel->EditSmooth->setText("2");
    f_.panel->SetY2();
    f_.dialogs->RecordAnswers.push_back(RecordRequest{1, 2, 10, File("options.webp")});
    action_->Record();
    QVERIFY(f_.dialogs->Errors.isEmpty());
    test::DecodedAnimation webp;
    QVERIFY(test::DecodeWebP(File("options.webp").toStdString(), webp));
    QCOMPARE(webp.Frames.size(), std::size_t{2});
    // The expected pictures get their options from the panel's own picture fields, read the way
    // the panel gives them, so both sides start from the same texts.
    PictureOptions options;
    QVERIFY(ReadPictureOptions(f_.panel->ReadPictureFields(), options).Message.empty());
    for (int i = 0; i < 2; ++i) {
      PanelFields fields = f_.panel->ReadFields();
      fields.EditParamK = ShortestRealText(SweepValue(0.1, 0.4, i, 2));
      const auto expected = StartInFreshContext(fields, kDefaultSurface, options);
      QVERIFY(expected != nullptr);
      // Without this check the frames and the expected pictures could both ignore the size and
      // still agree.
      QCOMPARE(expected->Images.Image.Width(), 160);
      QVERIFY2(SamePicture(webp.Frames[static_cast<std::size_t>(i)], expected->Images.Image),
               qPrintable(QString("frame %1").arg(i)));
    }
    f_.panel->EditSmooth->setText("9");
    // The recording above has already asked once, so the count is kept and compared instead of
    // being expected to be zero.
    const int asked = f_.dialogs->RecordAsked;
    action_->Record();
    QCOMPARE(f_.dialogs->Errors.size(), 1);
    QCOMPARE(f_.dialogs->RecordAsked, asked);
  }

  void turnIntoAFolderOfPngFiles() {
    f_.panel->EditNodalPoints->setText("25");
    f_.panel->EditAlfa->setText("10");
    // The slash at the end of the path is what asks for a folder of PNG files instead of one
    // animation file.
    f_.dialogs->RecordAnswers.push_back(RecordRequest{0, 2, 25, File("turn/")});
    action_->Record();
    QVERIFY(f_.dialogs->Errors.isEmpty());
    for (int i = 0; i < 2; ++i) {
      // The index counts from 0 and the file names from 1: for i = 0 the file is frame_00001.png.
      QImage png(File("turn/") + QString::fromStdString(PngFrameName(i, 2)));
      QVERIFY(!png.isNull());
      PanelFields fields = f_.panel->ReadFields();
      fields.EditAlfa = ShortestRealText(TurnAlfa(10, i, 2));
      const auto expected = StartInFreshContext(fields, kDefaultSurface);
      QVERIFY(expected != nullptr);
      const Rgb pixel = ReadPixel(expected->Images, PixelPoint{250, 250});
      const QColor seen = png.pixelColor(250, 250);
      QCOMPARE(seen, QColor(pixel.Red, pixel.Green, pixel.Blue));
    }
  }

  // All three outputs go to the same folder, which must be empty again after each of them. For the
  // PNG output that includes the folder made for the frames.
  void cancelLeavesNoFile() {
    f_.panel->EditNodalPoints->setText("25");
    const QString outputs[] = {File("cancelled.webp"), File("cancelled.gif"), File("cancelled/")};
    for (const QString& output : outputs) {
      f_.dialogs->RecordAnswers.push_back(RecordRequest{0, 400, 25, output});
      // The watch has to exist before Record, which does not return until the work is over; its
      // timer fires from the events handled in between. A new watch for each output starts with
      // Seen false.
      ProgressWatch watch(*f_.panel, "RecordProgress", [](QProgressDialog& progress) {
        QCOMPARE(progress.labelText(), QString::fromUtf8("Recording the animation…"));
        QCOMPARE(progress.maximum(), 400);
        // Reached only if the comparisons above hold, since a failed QCOMPARE returns from the
        // lambda. The work would then go on until it ends or the watch cancels it after a minute.
        progress.cancel();
      });
      action_->Record();
      QVERIFY2(watch.Seen, qPrintable(output));
      QVERIFY(!watch.Overdue);
      QCOMPARE(action_->LastMessage(), std::string(kAnimationCancelled));
      QVERIFY(f_.dialogs->Errors.isEmpty());
      QVERIFY2(Left().isEmpty(), qPrintable(Left().join(' ')));
    }
  }

  // Exit and closing the view window end the program: the recording stops
  // within the frame it is on and leaves nothing.
  void exitOrClosingTheViewStopsTheRecording_data() {
    QTest::addColumn<bool>("closeView");
    QTest::newRow("Exit") << false;
    QTest::newRow("view window closed") << true;
  }
  void exitOrClosingTheViewStopsTheRecording() {
    QFETCH(bool, closeView);
    f_.panel->EditNodalPoints->setText("25");
    f_.dialogs->RecordAnswers.push_back(RecordRequest{0, 400, 25, File("exit.webp")});
    // Runs while Record is still on the call stack, so ending the program must not destroy what
    // the recording is using. It can only ask the recording to stop and let Record return by
    // itself.
    ProgressWatch watch(*f_.panel, "RecordProgress", [this, closeView](QProgressDialog&) {
      if (closeView) {
        f_.panel->Draw3D->close();
      } else {
        f_.panel->Exit();
      }
    });
    action_->Record();
    QVERIFY(watch.Seen);
    QVERIFY2(!watch.Overdue, "the recording went on after the program was told to end");
    // Both ways of ending must reach the quit callback exactly once, even with a recording to stop
    // first.
    QCOMPARE(f_.quitCalls, 1);
    QCOMPARE(action_->LastMessage(), std::string(kAnimationCancelled));
    QVERIFY(!action_->Recording());
    QVERIFY(f_.dialogs->Errors.isEmpty());
    QVERIFY2(Left().isEmpty(), qPrintable(Left().join(' ')));
  }

  // Errors the dialog can see at OK keep it open; a bad panel field or a frame that cannot be
  // drawn shows up after the dialog has closed. In the empty range case To becomes -1, the value
  // From already has.
  void badRequestsGiveOneMessageAndNoFile() {
    const struct {
      const char* name;
      RecordRequest request;
      const char* field;  // a panel field set to `text` first, or nullptr
      const char* text;
      const char* message;  // the start of the message shown
      bool keptOpen;        // shown by the dialog's OK, which stays open
    } cases[] = {
        {"extension", {1, 3, 25, "x.mp4"}, nullptr, "", "The file '", true},
        {"no folder",
         {0, 2, 25, "/nonexistent-isoshade/x.webp"},
         nullptr,
         "",
         "The folder of '/nonexistent-isoshade/x.webp' does not exist",
         true},
        {"range", {1, 3, 25, "r.webp"}, "EditParamFromK", "a", "The range of K must be two", true},
        {"empty range",
         {1, 3, 25, "r.webp"},
         "EditParamToK",
         "-1",
         "The range of K runs from",
         true},
        {"one frame", {2, 1, 25, "r.webp"}, nullptr, "", "The frames must be 2 to 100000", true},
        {"field", {0, 3, 25, "r.webp"}, "EditBeta", "x", "Chybne cislo", false},
        {"frame fails", {1, 3, 25, "r.webp"}, "EditRov", "ln(k)+x", "Nepřípustný argument", false},
    };
    // QtTest calls init and cleanup once around the whole test, so each case opens its own panel
    // here and its counts start from zero. The panel of the last case stays open for the check
    // after the loop, where K starts at -1 and ln(k) has no value.
    for (const auto& c : cases) {
      f_.Close();
      init();
      f_.panel->EditNodalPoints->setText("9");
      if (c.field != nullptr) {
        f_.panel->findChild<QLineEdit*>(c.field)->setText(QString::fromUtf8(c.text));
      }
      RecordRequest request = c.request;
      // Relative names are moved into the test folder. The absolute path stays as it is, because
      // the expected message quotes it.
      if (!request.Path.startsWith('/')) request.Path = File(qPrintable(request.Path));
      f_.dialogs->RecordAnswers.push_back(request);
      action_->Record();
      QVERIFY2(f_.dialogs->Errors.size() == 1, c.name);
      QVERIFY2(f_.dialogs->Errors[0].Text.startsWith(QString::fromUtf8(c.message)),
               qPrintable(QString(c.name) + ": " + f_.dialogs->Errors[0].Text));
      QVERIFY2(Left().isEmpty(), c.name);
      // A refused OK leaves the fake with no further answer, which counts as Cancel: one answer
      // was kept open, yet the question was asked once.
      QVERIFY2(f_.dialogs->AnswersKeptOpen == (c.keptOpen ? 1 : 0), c.name);
      QCOMPARE(f_.dialogs->RecordAsked, 1);
    }
    // A frame that fails says which frame and value.
    QCOMPARE(f_.dialogs->Errors[0].Text,
             QString::fromUtf8("Nepřípustný argument logaritmu in frame 1 (K -1)"));
  }

  // OK with an entry the recording cannot take shows why over the dialog
  // and leaves it open with everything typed; put right, OK records.
  void anErrorKeepsTheDialogOpenWithTheEntries() {
    SetTorusSweep("0.1", "0.3");
    bool keptOpen = false;
    RecordRequest kept;
    // Works on the real dialog while Record waits for it. The locals captured by reference outlive
    // the call, since Record returns before this test does.
    f_.dialogs->DriveRecordDialog = [&](RecordDialog& dialog) {
      dialog.Moving->setCurrentIndex(dialog.Moving->findText("K"));
      dialog.Frames->setValue(2);
      dialog.Fps->setValue(12);
      dialog.Path->setText(File("movie.mp4"));
      QTest::mouseClick(dialog.Ok, Qt::LeftButton);
      keptOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
      // Read before the path is put right, so it shows what the dialog held just after the
      // refusal.
      kept = dialog.Request();
      dialog.Path->setText(File("fixed.webp"));
      QTest::mouseClick(dialog.Ok, Qt::LeftButton);
    };
    action_->Record();
    QVERIFY(keptOpen);
    QCOMPARE(kept.Moving, 1);
    QCOMPARE(kept.Frames, 2);
    QCOMPARE(kept.Fps, 12);
    QCOMPARE(kept.Path, File("movie.mp4"));
    QCOMPARE(f_.dialogs->Errors.size(), 1);
    QVERIFY(f_.dialogs->Errors[0].Text.startsWith(QStringLiteral("The file '")));
    QCOMPARE(f_.dialogs->RecordAsked, 1);
    QCOMPARE(action_->LastMessage(), std::string());
    test::DecodedAnimation webp;
    QVERIFY(test::DecodeWebP(File("fixed.webp").toStdString(), webp));
    QCOMPARE(webp.Frames.size(), std::size_t{2});
    // One entry in the whole folder also shows that the refused movie.mp4 was never created and
    // that no temporary file stayed.
    QCOMPARE(Left(), QStringList{"fixed.webp"});
  }

  // A file, or a PNG folder holding frames, that the recording would
  // replace: asked about once at OK. No keeps the dialog open and the old
  // file; Yes records over it.
  void replacingAFileOrFramesAsksFirst_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("WebP") << "old.webp";
    QTest::newRow("GIF") << "old.gif";
    QTest::newRow("PNG folder") << "old/";
  }
  void replacingAFileOrFramesAsksFirst() {
    QFETCH(QString, name);
    const QString path = File(qPrintable(name));
    const bool folder = name.endsWith('/');
    // For a folder the old file bears the name of the first frame the recording will write, which
    // is what makes the folder count as holding frames.
    const QString file = folder ? path + QString::fromStdString(PngFrameName(0, 2)) : path;
    if (folder) QVERIFY(QDir().mkpath(path));
    // The QFile closes when the lambda returns, so the bytes are on disk before the recording
    // looks for them.
    const auto write = [](const QString& at, const QByteArray& bytes) {
      QFile out(at);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(bytes);
    };
    write(file, "old");
    // Opens the file anew on each call, so it sees a file put in place of the old one. A file that
    // cannot be opened gives an empty array, which fails both checks made with it.
    const auto contents = [&file] {
      QFile in(file);
      return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    f_.panel->EditNodalPoints->setText("25");
    const RecordRequest request{0, 2, 25, path};

    // No, then Cancel: nothing written.
    f_.dialogs->RecordAnswers = {request};
    f_.dialogs->ReplaceAnswers = {false};
    action_->Record();
    QCOMPARE(f_.dialogs->ReplaceAsked, QStringList{path});
    QCOMPARE(f_.dialogs->AnswersKeptOpen, 1);
    QCOMPARE(contents(), QByteArray("old"));

    // No, then Yes on the next OK: recorded over it.
    f_.dialogs->RecordAnswers = {request, request};
    f_.dialogs->ReplaceAnswers = {false, true};
    action_->Record();
    // The counts run on from the first part: one question there and two here make 3, and one
    // refusal in each part makes 2 answers kept open.
    QCOMPARE(f_.dialogs->ReplaceAsked.size(), 3);
    QCOMPARE(f_.dialogs->AnswersKeptOpen, 2);
    QVERIFY(f_.dialogs->Errors.isEmpty());
    // The old contents were 3 bytes, so a size above 100 means they were replaced; decoding below
    // then shows that the new file is whole.
    QVERIFY(contents().size() > 100);
    if (folder) {
      QVERIFY(!QImage(file).isNull());
    } else {
      test::DecodedAnimation decoded;
      QVERIFY(name.endsWith(".gif") ? test::DecodeGif(path.toStdString(), decoded)
                                    : test::DecodeWebP(path.toStdString(), decoded));
      QCOMPARE(decoded.Frames.size(), std::size_t{2});
    }

    // A new name, or a folder without frames, is not asked about.
    const QString others = File("others/");
    QVERIFY(QDir().mkpath(others));
    // A file that is not a frame must not bring up the question, so the number of questions stays
    // at 3 after both recordings.
    write(others + "notes.txt", "mine");
    f_.dialogs->RecordAnswers = {RecordRequest{0, 2, 25, File("new.gif")},
                                 RecordRequest{0, 2, 25, others}};
    action_->Record();
    action_->Record();
    QCOMPARE(f_.dialogs->ReplaceAsked.size(), 3);
    QVERIFY(QFile::exists(File("new.gif")));
    QVERIFY(QFile::exists(others + QString::fromStdString(PngFrameName(1, 2))));
  }

  // After a recording the view window's status line says what was written,
  // in place of whatever it said before; while it runs, what is recorded.
  void theStatusLineSaysWhatWasWritten() {
    QLabel* status = f_.panel->Draw3D->StatusLine;
    f_.panel->EditNodalPoints->setText("25");
    // Kept so that the field can be restored. With the x still in it, the recordings below would
    // end in the bad number message instead of writing files.
    const QString beta = f_.panel->EditBeta->text();
    f_.panel->EditBeta->setText("x");
    f_.panel->Plocha();
    QCOMPARE(status->text(), ToQString(msg::kBadNumber));  // a stale message
    f_.panel->EditBeta->setText(beta);

    f_.dialogs->RecordAnswers = {RecordRequest{0, 3, 25, File("turn.webp")}};
    action_->Record();
    QCOMPARE(status->text(), QStringLiteral("Saved turn.webp: 3 frames, ") +
                                 SizeText(QFileInfo(File("turn.webp")).size()));

    f_.dialogs->RecordAnswers = {RecordRequest{0, 2, 25, File("turn/")}};
    action_->Record();
    // For PNG output the size in the status line is the sum of the frame files, not the size of
    // the folder entry.
    const qint64 bytes = QFileInfo(File("turn/frame_00001.png")).size() +
                         QFileInfo(File("turn/frame_00002.png")).size();
    QCOMPARE(status->text(), QStringLiteral("Saved turn/: 2 frames, ") + SizeText(bytes));

    f_.dialogs->RecordAnswers = {RecordRequest{0, 400, 25, File("long.gif")}};
    QString whileRecording;
    ProgressWatch watch(*f_.panel, "RecordProgress", [&](QProgressDialog& progress) {
      // Has to be read before the cancel, after which the line tells of the cancelled recording
      // instead.
      whileRecording = status->text();
      progress.cancel();
    });
    action_->Record();
    QVERIFY(watch.Seen);
    QCOMPARE(whileRecording, QString::fromUtf8("Recording long.gif…"));
    QCOMPARE(status->text(), QStringLiteral("Recording cancelled: nothing written"));
  }

  // Record… offers Turn and the parameters the formula uses, each choice
  // recording what it names.
  void offersTurnAndTheParametersTheFormulaUses() {
    f_.panel->EditRov->setText("x^2+y^2+z^2-k+sin(t*x)");
    action_->Record();  // cancelled
    // The order is that of the parameter rows: the k in the formula sets entry 0 and the t entry
    // 4. Case does not matter, and x, y and z are coordinates, not parameters.
    QCOMPARE(f_.dialogs->RecordUsed, (std::array<bool, 5>{true, false, false, false, true}));

    std::array<ParameterRangeTexts, 5> ranges{};
    ranges[4] = {"0", "1"};
    const std::array<bool, 5> used = f_.dialogs->RecordUsed;
    // With two parameters in use the list is Turn, K, T, so a place in the list is not the Moving
    // number: T is at place 2 but is Moving 5. Request must translate between the two.
    RecordDialog dialog(f_.panel.get(), *f_.dialogs, RecordRequest{5, 60, 25, {}}, ranges, used);
    QCOMPARE(dialog.Moving->count(), 3);
    QCOMPARE(dialog.Moving->itemText(1), QString("K"));
    QCOMPARE(dialog.Moving->currentText(), QString("T"));
    QCOMPARE(dialog.Range->text(), QString("T from 0 to 1"));
    QCOMPARE(dialog.Request().Moving, 5);
    dialog.Moving->setCurrentIndex(1);
    QCOMPARE(dialog.Request().Moving, 1);
    // A parameter needs at least 2 frames, one for each end of its range, while Turn accepts a
    // single one.
    QCOMPARE(dialog.Frames->minimum(), 2);
    dialog.Moving->setCurrentIndex(0);
    QCOMPARE(dialog.Request().Moving, 0);

    // A parameter the formula has stopped using: the dialog starts at Turn.
    RecordDialog unused(f_.panel.get(), *f_.dialogs, RecordRequest{2, 60, 25, {}}, ranges, used);
    QCOMPARE(unused.Moving->currentText(), QString("Turn"));
    QCOMPARE(unused.Request().Moving, 0);
  }

  // 0 typed into Frames is refused with the range, never taken for the
  // box's last value.
  void zeroFramesTypedAreRefusedWithTheRange() {
    bool keptOpen = false;
    f_.dialogs->DriveRecordDialog = [&](RecordDialog& dialog) {
      dialog.Path->setText(File("turn.webp"));
      // Selecting first makes the key replace the number; otherwise the 0 would be added to the 60
      // already there.
      dialog.Frames->selectAll();
      QTest::keyClicks(dialog.Frames, QStringLiteral("0"));
      // 0 is below the minimum, so the spin box does not take it as its value. Request has to go
      // by the typed text to report it.
      QCOMPARE(dialog.Request().Frames, 0);
      QTest::mouseClick(dialog.Ok, Qt::LeftButton);
      keptOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
      // Closes the dialog after the refusal; Record would otherwise go on waiting for it.
      dialog.reject();
    };
    action_->Record();
    QVERIFY(keptOpen);
    QCOMPARE(f_.dialogs->Errors.size(), 1);
    QCOMPARE(f_.dialogs->Errors[0].Text, QStringLiteral("The frames must be 1 to 100000, not 0"));
    QVERIFY(Left().isEmpty());
  }

  // Every label with an underlined letter leads its Alt key to its field.
  void everyMnemonicReachesItsField() {
    std::array<ParameterRangeTexts, 5> ranges{};
    RecordDialog dialog(f_.panel.get(), *f_.dialogs, RecordRequest{}, ranges, kAllUsed);
    int labels = 0;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      if (!label->text().contains(QLatin1Char('&'))) continue;
      ++labels;
      QVERIFY2(label->buddy() != nullptr, qPrintable(label->text()));
    }
    // The fixed count keeps the loop above from passing on a dialog with no underlined letters. A
    // new labelled field changes this number.
    QCOMPARE(labels, 4);
    bool pathLabelled = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      pathLabelled = pathLabelled || label->buddy() == dialog.Path;
    }
    QVERIFY(pathLabelled);
  }

  void dialogOffersTheChoicesWithEnterAndEsc() {
    std::array<ParameterRangeTexts, 5> ranges{};
    ranges[3] = {"0.5", "2"};
    RecordDialog dialog(f_.panel.get(), *f_.dialogs, RecordRequest{}, ranges, kAllUsed);
    QCOMPARE(dialog.Moving->currentIndex(), 0);
    // Turn and the five parameters. With all of them in use, the place in the list equals the
    // Moving number, so place 4 is S and its range is ranges[3].
    QCOMPARE(dialog.Moving->count(), 6);
    QCOMPARE(dialog.Frames->value(), 60);
    QCOMPARE(dialog.Fps->value(), 25);
    QCOMPARE(dialog.Frames->minimum(), 1);
    QVERIFY(!dialog.Ok->isEnabled());  // no file yet
    dialog.Moving->setCurrentIndex(4);
    QCOMPARE(dialog.Range->text(), QString("S from 0.5 to 2"));
    QCOMPARE(dialog.Frames->minimum(), 2);

    // One answer for two clicks on Browse: the first takes it, the second finds the queue empty
    // and counts as cancelled.
    f_.dialogs->AnimationFileAnswers.push_back(File("chosen.gif"));
    QTest::mouseClick(dialog.Browse, Qt::LeftButton);
    QCOMPARE(f_.dialogs->AnimationDialogSuggested, QString("isoshade.webp"));
    QCOMPARE(dialog.Path->text(), File("chosen.gif"));
    QVERIFY(dialog.Ok->isEnabled());
    QTest::mouseClick(dialog.Browse, Qt::LeftButton);  // cancelled: the text stays
    QCOMPARE(dialog.Path->text(), File("chosen.gif"));
    const RecordRequest request = dialog.Request();
    QCOMPARE(request.Moving, 4);
    QCOMPARE(request.Path, File("chosen.gif"));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, kDeadlineMs));
    // Return in the path field must act as OK. The path and the frames are valid by now, so
    // nothing keeps the dialog open.
    QTest::keyClick(dialog.Path, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Accepting has hidden the dialog, so it is shown again for Esc, which must change the result
    // from Accepted to Rejected.
    dialog.show();
    QTest::keyClick(dialog.Path, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }
};

}  // namespace isoshade

// Makes a main that creates the QApplication the widgets need and runs the private slots as tests.
// The moc include after it is needed because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(isoshade::RecordTest)
#include "record_test.moc"
