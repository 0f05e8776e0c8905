// "Record…" on the control panel, driven as a user drives it: a parameter
// sweep into a WebP and a GIF whose decoded frames are the pictures Start
// draws for those values, a turn into PNG files, Cancel and Exit in the
// middle leaving no file (closing the view window too), one message for each bad request, and the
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
#include "gui/record_dialog.h"
#include "io/animation_decode.h"
#include "panel_fixture.h"

namespace isoshade {

namespace {

// A torus whose tube grows with K.
const char* const kTorus = "sqr(x^2+y^2+z^2+0.36-k^2)-1.44*(x^2+y^2)";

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

class RecordTest : public QObject {
  Q_OBJECT

 private:
  PanelFixture f_;
  QTemporaryDir folder_;
  RecordAction* action_ = nullptr;

  QString File(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
  QStringList Left() const {
    return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  void SetTorusSweep(const char* from, const char* to) {
    f_.panel->EditRov->setText(kTorus);
    f_.panel->EditNodalPoints->setText("25");
    f_.panel->ParamRows[0].From->setText(from);
    f_.panel->ParamRows[0].To->setText(to);
  }

 private slots:
  void init() {
    f_.Open();
    action_ = RecordAction::Of(*f_.panel);
    QVERIFY(action_ != nullptr);
    QDir(folder_.path()).removeRecursively();
    QDir().mkpath(folder_.path());
  }
  void cleanup() { f_.Close(); }

  void buttonSitsBesideTurn() {
    QPushButton* button = f_.panel->findChild<QPushButton*>("Record_Button");
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), QString::fromUtf8("Record…"));
    QVERIFY(button->isVisible() && button->isEnabled());
    QCOMPARE(button->focusPolicy(), Qt::ClickFocus);
    QVERIFY(f_.panel->rect().contains(button->geometry()));
    for (QWidget* other :
         std::initializer_list<QWidget*>{f_.panel->Turn_Button, f_.panel->StaticTextParameters,
                                         f_.panel->ParamRows[0].To, f_.panel->ParamRows[0].Play}) {
      QVERIFY2(!button->geometry().intersects(other->geometry()), qPrintable(other->objectName()));
    }
  }

  void sweepFramesAreTheStartPicturesOfTheirValues() {
    SetTorusSweep("0.2", "-0.45");
    const Rgb color{200, 40, 90};
    f_.context->View.SurfaceRed = color.Red;
    f_.context->View.SurfaceGreen = color.Green;
    f_.context->View.SurfaceBlue = color.Blue;
    f_.dialogs->RecordAnswers.push_back(RecordRequest{1, 3, 10, File("sweep.webp")});
    f_.dialogs->RecordAnswers.push_back(RecordRequest{1, 3, 10, File("sweep.gif")});
    QTest::mouseClick(action_->Button, Qt::LeftButton);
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
    QCOMPARE(gif.DelaysMs[1], 100);
    for (int i = 0; i < 3; ++i) {
      PanelFields fields = f_.panel->ReadFields();
      fields.EditParamK = ShortestRealText(SweepValue(0.2, -0.45, i, 3));
      const auto expected = StartInFreshContext(fields, color);
      QVERIFY(expected != nullptr);
      QVERIFY2(SamePicture(webp.Frames[static_cast<std::size_t>(i)], expected->Images.Image),
               qPrintable(QString("frame %1 at K %2").arg(i).arg(fields.EditParamK.c_str())));
    }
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
    PictureOptions options;
    QVERIFY(ReadPictureOptions(f_.panel->ReadPictureFields(), options).Message.empty());
    for (int i = 0; i < 2; ++i) {
      PanelFields fields = f_.panel->ReadFields();
      fields.EditParamK = ShortestRealText(SweepValue(0.1, 0.4, i, 2));
      const auto expected = StartInFreshContext(fields, kDefaultSurface, options);
      QVERIFY(expected != nullptr);
      QCOMPARE(expected->Images.Image.Width(), 160);
      QVERIFY2(SamePicture(webp.Frames[static_cast<std::size_t>(i)], expected->Images.Image),
               qPrintable(QString("frame %1").arg(i)));
    }
    f_.panel->EditSmooth->setText("9");
    const int asked = f_.dialogs->RecordAsked;
    action_->Record();
    QCOMPARE(f_.dialogs->Errors.size(), 1);
    QCOMPARE(f_.dialogs->RecordAsked, asked);
  }

  void turnIntoAFolderOfPngFiles() {
    f_.panel->EditNodalPoints->setText("25");
    f_.panel->EditAlfa->setText("10");
    f_.dialogs->RecordAnswers.push_back(RecordRequest{0, 2, 25, File("turn/")});
    action_->Record();
    QVERIFY(f_.dialogs->Errors.isEmpty());
    for (int i = 0; i < 2; ++i) {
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

  void cancelLeavesNoFile() {
    f_.panel->EditNodalPoints->setText("25");
    const QString outputs[] = {File("cancelled.webp"), File("cancelled.gif"), File("cancelled/")};
    for (const QString& output : outputs) {
      f_.dialogs->RecordAnswers.push_back(RecordRequest{0, 400, 25, output});
      ProgressWatch watch(*f_.panel, "RecordProgress", [](QProgressDialog& progress) {
        QCOMPARE(progress.labelText(), QString::fromUtf8("Recording the animation…"));
        QCOMPARE(progress.maximum(), 400);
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
    QCOMPARE(f_.quitCalls, 1);
    QCOMPARE(action_->LastMessage(), std::string(kAnimationCancelled));
    QVERIFY(!action_->Recording());
    QVERIFY(f_.dialogs->Errors.isEmpty());
    QVERIFY2(Left().isEmpty(), qPrintable(Left().join(' ')));
  }

  void badRequestsGiveOneMessageAndNoFile() {
    const struct {
      const char* name;
      RecordRequest request;
      const char* field;  // a panel field set to `text` first, or nullptr
      const char* text;
      const char* message;  // the start of the message shown
    } cases[] = {
        {"extension", {1, 3, 25, "x.mp4"}, nullptr, "", "The file '"},
        {"unwritable",
         {0, 2, 25, "/nonexistent-isoshade/x.webp"},
         nullptr,
         "",
         "cannot write '/nonexistent-isoshade/x.webp'"},
        {"range", {1, 3, 25, "r.webp"}, "EditParamFromK", "a", "The range of K must be two"},
        {"empty range", {1, 3, 25, "r.webp"}, "EditParamToK", "-1", "The range of K runs from"},
        {"one frame", {2, 1, 25, "r.webp"}, nullptr, "", "The frames must be 2 to 100000"},
        {"field", {0, 3, 25, "r.webp"}, "EditBeta", "x", "Chybne cislo"},
        {"frame fails", {1, 3, 25, "r.webp"}, "EditRov", "ln(k)+x", "Nepřípustný argument"},
    };
    for (const auto& c : cases) {
      f_.Close();
      init();
      f_.panel->EditNodalPoints->setText("9");
      if (c.field != nullptr) {
        f_.panel->findChild<QLineEdit*>(c.field)->setText(QString::fromUtf8(c.text));
      }
      RecordRequest request = c.request;
      if (!request.Path.startsWith('/')) request.Path = File(qPrintable(request.Path));
      f_.dialogs->RecordAnswers.push_back(request);
      action_->Record();
      QVERIFY2(f_.dialogs->Errors.size() == 1, c.name);
      QVERIFY2(f_.dialogs->Errors[0].Text.startsWith(QString::fromUtf8(c.message)),
               qPrintable(QString(c.name) + ": " + f_.dialogs->Errors[0].Text));
      QVERIFY2(Left().isEmpty(), c.name);
    }
    // A frame that fails says which frame and value.
    QCOMPARE(f_.dialogs->Errors[0].Text,
             QString::fromUtf8("Nepřípustný argument logaritmu in frame 1 (K -1)"));
  }

  void dialogOffersTheChoicesWithEnterAndEsc() {
    std::array<ParameterRangeTexts, 5> ranges{};
    ranges[3] = {"0.5", "2"};
    RecordDialog dialog(f_.panel.get(), *f_.dialogs, RecordRequest{}, ranges);
    QCOMPARE(dialog.Moving->currentIndex(), 0);
    QCOMPARE(dialog.Moving->count(), 6);
    QCOMPARE(dialog.Frames->value(), 60);
    QCOMPARE(dialog.Fps->value(), 25);
    QCOMPARE(dialog.Frames->minimum(), 1);
    QVERIFY(!dialog.Ok->isEnabled());  // no file yet
    dialog.Moving->setCurrentIndex(4);
    QCOMPARE(dialog.Range->text(), QString("S from 0.5 to 2"));
    QCOMPARE(dialog.Frames->minimum(), 2);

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
    QTest::keyClick(dialog.Path, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.show();
    QTest::keyClick(dialog.Path, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }
};

}  // namespace isoshade

QTEST_MAIN(isoshade::RecordTest)
#include "record_test.moc"
