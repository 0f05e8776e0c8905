// "Export mesh…" on the control panel, driven as a user drives it: the
// button, an export at the resolution asked for (the same file the engine
// writes), Cancel, Exit and closing the view window during an export, a bad
// formula, a question cancelled, an error that keeps the dialog open, the
// question before replacing a file, the status line after, the dialog's
// own fields, and the printable bodies (solid, shell, closed faces).
#include "gui/mesh_export.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/export_mesh.h"
#include "app/read_settings.h"
#include "gui/saved_status.h"
#include "panel_fixture.h"

namespace isoshade {

namespace {

std::string Contents(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

class MeshExportTest : public QObject {
  Q_OBJECT

 private:
  PanelFixture f_;
  QTemporaryDir folder_;
  MeshExportAction* action_ = nullptr;

  QString File(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
  int FilesInFolder() const {
    return static_cast<int>(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden).size());
  }

 private slots:
  void init() {
    f_.Open();
    action_ = MeshExportAction::Of(*f_.panel);
    QVERIFY(action_ != nullptr);
    for (const QString& name : QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden)) {
      QFile::remove(folder_.filePath(name));
    }
  }
  void cleanup() { f_.Close(); }

  void buttonSitsOnThePanel() {
    QPushButton* button = f_.panel->findChild<QPushButton*>("ExportMesh_Button");
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), QString::fromUtf8("Export mesh…"));
    QVERIFY(button->isVisible() && button->isEnabled());
    QVERIFY(f_.panel->rect().contains(button->geometry()));
    QCOMPARE(button->focusPolicy(), Qt::ClickFocus);  // outside the Tab cycle, but Ctrl+E
    f_.panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f_.panel.get(), kDeadlineMs));
    f_.dialogs->MeshExportLast.Resolution = 0;
    QTest::keyClick(f_.panel->EditRov, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(f_.dialogs->MeshExportLast.Resolution, 201);  // asked, and cancelled
    // It overlaps no other control of the panel.
    for (QWidget* other : f_.panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (other == button || !other->isVisible()) continue;
      QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
    }
  }

  void clickExportsThePanelsSurfaceAtItsOwnResolution() {
    f_.panel->EditRov->setText("x^2+y^2+z^2-1");
    f_.dialogs->MeshExportAnswers.push_back(MeshExportRequest{61, File("sphere.ply")});
    QTest::mouseClick(action_->Button, Qt::LeftButton);
    QCOMPARE(f_.dialogs->MeshExportLast.Resolution, 201);  // the first question's default
    QVERIFY(f_.dialogs->Errors.isEmpty());
    QCOMPARE(action_->LastResult().Message, std::string());
    QVERIFY(action_->LastResult().Counts.Triangles > 0);
    QCOMPARE(FilesInFolder(), 1);

    // The same file as the engine's export of the same settings.
    RenderSettings settings;
    ViewState view;
    QVERIFY(ReadSettings(f_.panel->ReadFields(), settings, view).Message.empty());
    StreamMeshOptions options;
    options.Resolution = 61;
    const MeshExportResult direct =
        ExportMesh(settings, view, options, File("direct.ply").toStdString());
    QCOMPARE(direct.Message, std::string());
    QVERIFY(Contents(File("sphere.ply")) == Contents(File("direct.ply")));

    // The next question starts from the last answer.
    f_.dialogs->MeshExportAnswers.push_back(std::nullopt);
    action_->Export();
    QCOMPARE(f_.dialogs->MeshExportLast.Resolution, 61);
    QCOMPARE(f_.dialogs->MeshExportLast.Path, File("sphere.ply"));
  }

  void cancelInTheProgressDialogLeavesNoFile() {
    f_.dialogs->MeshExportAnswers.push_back(MeshExportRequest{2001, File("big.stl")});
    ProgressWatch watch(*f_.panel, "MeshExportProgress", [](QProgressDialog& progress) {
      QCOMPARE(progress.labelText(), QString::fromUtf8("Exporting the mesh…"));
      QCOMPARE(progress.maximum(), 2000);
      progress.cancel();
    });
    action_->Export();
    QVERIFY(watch.Seen);
    QVERIFY(!watch.Overdue);
    QVERIFY(action_->LastResult().Cancelled);
    QVERIFY(f_.dialogs->Errors.isEmpty());
    QCOMPARE(FilesInFolder(), 0);
  }

  // Exit and closing the view window end the program: the export stops at
  // its next layer and leaves neither the file nor a temporary.
  void exitOrClosingTheViewStopsTheExport_data() {
    QTest::addColumn<bool>("closeView");
    QTest::newRow("Exit") << false;
    QTest::newRow("view window closed") << true;
  }
  void exitOrClosingTheViewStopsTheExport() {
    QFETCH(bool, closeView);
    // (x-x)*1000 is 0, but no interval bound over a block shows it: every
    // block of the lattice is evaluated, about a million points a layer,
    // and the whole export would take minutes.
    f_.panel->EditRov->setText("(x-x)*1000+x^2+y^2+z^2-0.01");
    constexpr int kResolution = 1001;
    f_.dialogs->MeshExportAnswers.push_back(MeshExportRequest{kResolution, File("ended.stl")});
    ProgressWatch watch(*f_.panel, "MeshExportProgress", [this, closeView](QProgressDialog&) {
      if (closeView) {
        f_.panel->Draw3D->close();
      } else {
        f_.panel->Exit();
      }
    });
    action_->Export();
    QVERIFY(watch.Seen);
    QVERIFY2(!watch.Overdue, "the export went on after the program was told to end");
    QCOMPARE(f_.quitCalls, 1);
    const MeshExportResult& result = action_->LastResult();
    QVERIFY(result.Cancelled);
    QVERIFY(f_.dialogs->Errors.isEmpty());
    QCOMPARE(FilesInFolder(), 0);
    // It stopped within a few layers of the one the dialog showed (the
    // sampling runs three levels ahead, the dialog a poll behind), far
    // from the end.
    const std::int64_t level = std::int64_t{kResolution} * kResolution;
    QCOMPARE(result.Counts.Lattice, level * kResolution);
    QVERIFY2(result.Counts.Evaluations <= (watch.StepSeen + 50) * level,
             qPrintable(QString("%1 levels sampled, %2 shown at the end")
                            .arg(result.Counts.Evaluations / level)
                            .arg(watch.StepSeen)));
  }

  void messagesGoToAnErrorBoxAndLeaveNoFile() {
    f_.panel->EditRov->setText("ln(0.7-z)+x^2+y^2-0.5");
    f_.dialogs->MeshExportAnswers.push_back(MeshExportRequest{101, File("failing.obj")});
    action_->Export();
    QCOMPARE(f_.dialogs->Errors.size(), 1);
    QCOMPARE(f_.dialogs->Errors[0].Text, QString::fromUtf8("Nepřípustný argument logaritmu"));
    QCOMPARE(f_.dialogs->Errors[0].Caption, QString("Error"));

    f_.panel->EditDefX1->setText("abc");  // a field Start would refuse: no question asked
    action_->Export();
    QCOMPARE(f_.dialogs->Errors.size(), 2);
    QCOMPARE(f_.dialogs->Errors[1].Text, QString("Chybne cislo"));
    QCOMPARE(FilesInFolder(), 0);

    f_.panel->EditDefX1->setText("-1.1");
    f_.panel->EditRov->setText("x^2+y^2+z^2-1");
    f_.dialogs->MeshExportAnswers.push_back(MeshExportRequest{51, File("sphere.txt")});
    action_->Export();
    QCOMPARE(f_.dialogs->Errors.size(), 3);
    QVERIFY(f_.dialogs->Errors[2].Text.startsWith("cannot write '"));
    QCOMPARE(FilesInFolder(), 0);
  }

  // OK with a file or resolution the export cannot take shows why over the
  // dialog and leaves it open with the entries; put right, OK exports.
  void anErrorKeepsTheDialogOpenWithTheEntries() {
    f_.panel->EditRov->setText("x^2+y^2+z^2-1");
    QStringList keptPaths;
    f_.dialogs->DriveMeshExportDialog = [&](MeshExportDialog& dialog) {
      dialog.Resolution->setValue(41);
      for (const QString& bad : {File("sphere.txt"), File("no/such/folder/sphere.stl")}) {
        dialog.Path->setText(bad);
        QTest::mouseClick(dialog.Ok, Qt::LeftButton);
        if (dialog.isVisible() && dialog.result() != QDialog::Accepted &&
            dialog.Request().Resolution == 41) {
          keptPaths.append(dialog.Path->text());
        }
      }
      dialog.Path->setText(File("sphere.stl"));
      QTest::mouseClick(dialog.Ok, Qt::LeftButton);
    };
    action_->Export();
    QCOMPARE(keptPaths, (QStringList{File("sphere.txt"), File("no/such/folder/sphere.stl")}));
    QCOMPARE(f_.dialogs->Errors.size(), 2);
    QCOMPARE(f_.dialogs->Errors[0].Text,
             QStringLiteral("cannot write '%1': the file name must end in .obj, .stl or .ply")
                 .arg(File("sphere.txt")));
    QCOMPARE(
        f_.dialogs->Errors[1].Text,
        QStringLiteral("The folder of '%1' does not exist").arg(File("no/such/folder/sphere.stl")));
    QCOMPARE(action_->LastResult().Message, std::string());
    QVERIFY(action_->LastResult().Counts.Triangles > 0);
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), QStringList{"sphere.stl"});

    // A resolution outside the range (the spin box never gives one) too.
    f_.dialogs->DriveMeshExportDialog = nullptr;
    f_.dialogs->MeshExportAnswers = {MeshExportRequest{1, File("coarse.stl")}};
    action_->Export();
    QCOMPARE(f_.dialogs->AnswersKeptOpen, 1);
    QCOMPARE(f_.dialogs->Errors.size(), 3);
    QCOMPARE(f_.dialogs->Errors[2].Text,
             QStringLiteral("The grid points must be 2 to 4001, not 1"));
  }

  // A file the disk refuses (a folder no file can be made in) is said so,
  // and the dialog comes back with the entries; another name exports.
  void aWriteErrorAsksAgainWithTheEntries() {
    f_.panel->EditRov->setText("x^2+y^2+z^2-1");
    const QString refused = QStringLiteral("/proc/isoshade-export-test.stl");
    f_.dialogs->MeshExportAnswers = {MeshExportRequest{31, refused},
                                     MeshExportRequest{31, File("sphere.stl")}};
    action_->Export();
    QCOMPARE(f_.dialogs->Errors.size(), 1);
    QVERIFY2(
        f_.dialogs->Errors[0].Text.startsWith(QStringLiteral("cannot write '%1'").arg(refused)),
        qPrintable(f_.dialogs->Errors[0].Text));
    QCOMPARE(f_.dialogs->MeshExportLast.Path, refused);  // asked again from the entries
    QCOMPARE(f_.dialogs->MeshExportLast.Resolution, 31);
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), QStringList{"sphere.stl"});
    QCOMPARE(action_->LastResult().Message, std::string());
  }

  // A file the export would replace is asked about once at OK: No keeps the
  // dialog open and the old file, Yes exports over it.
  void replacingAFileAsksFirst() {
    f_.panel->EditRov->setText("x^2+y^2+z^2-1");
    const QString path = File("old.ply");
    {
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    const MeshExportRequest request{31, path};
    f_.dialogs->MeshExportAnswers = {request};
    f_.dialogs->ReplaceAnswers = {false};
    action_->Export();
    QCOMPARE(f_.dialogs->ReplaceAsked, QStringList{path});
    QCOMPARE(f_.dialogs->AnswersKeptOpen, 1);
    QCOMPARE(QFileInfo(path).size(), 3);

    f_.dialogs->MeshExportAnswers = {request, request};
    f_.dialogs->ReplaceAnswers = {false, true};
    action_->Export();
    QCOMPARE(f_.dialogs->ReplaceAsked.size(), 3);
    QVERIFY(f_.dialogs->Errors.isEmpty());
    RenderSettings settings;
    ViewState view;
    QVERIFY(ReadSettings(f_.panel->ReadFields(), settings, view).Message.empty());
    StreamMeshOptions options;
    options.Resolution = 31;
    QCOMPARE(ExportMesh(settings, view, options, File("direct.ply").toStdString()).Message,
             std::string());
    QVERIFY(Contents(path) == Contents(File("direct.ply")));
  }

  // After an export the view window's status line says what was written,
  // in place of a stale message; while it runs, what is exported.
  void theStatusLineSaysWhatWasWritten() {
    QLabel* status = f_.panel->Draw3D->StatusLine;
    f_.panel->EditRov->setText("x^2+y^2+z^2-1");
    const QString beta = f_.panel->EditBeta->text();
    f_.panel->EditBeta->setText("x");
    f_.panel->Plocha();
    QCOMPARE(status->text(), QStringLiteral("Chybne cislo"));  // a stale message
    f_.panel->EditBeta->setText(beta);

    f_.dialogs->MeshExportAnswers = {MeshExportRequest{51, File("ball.stl")}};
    action_->Export();
    const std::int64_t triangles = action_->LastResult().Counts.Triangles;
    QVERIFY(triangles > 0);
    const qint64 bytes = QFileInfo(File("ball.stl")).size();
    QCOMPARE(bytes, 84 + 50 * triangles);  // binary STL: a header and 50 bytes a triangle
    QCOMPARE(
        status->text(),
        QStringLiteral("Saved ball.stl: %1 triangles, %2").arg(triangles).arg(SizeText(bytes)));

    f_.dialogs->MeshExportAnswers = {MeshExportRequest{2001, File("big.stl")}};
    QString whileExporting;
    ProgressWatch watch(*f_.panel, "MeshExportProgress", [&](QProgressDialog& progress) {
      whileExporting = status->text();
      progress.cancel();
    });
    action_->Export();
    QVERIFY(watch.Seen);
    QCOMPARE(whileExporting, QString::fromUtf8("Exporting big.stl…"));
    QCOMPARE(status->text(), QStringLiteral("Export cancelled: nothing written"));
  }

  void sizesAndCountsAreWordedForTheStatusLine() {
    const struct {
      std::uintmax_t Bytes;
      const char* Text;
    } sizes[] = {
        {0, "0 bytes"},       {999, "999 bytes"}, {1000, "1.0 kB"},    {514321, "514.3 kB"},
        {999949, "999.9 kB"}, {999950, "1.0 MB"}, {4812345, "4.8 MB"}, {1234567890, "1.2 GB"},
    };
    for (const auto& size : sizes) QCOMPARE(SizeText(size.Bytes), QString(size.Text));
    QCOMPARE(CountText(1, "frame"), QString("1 frame"));
    QCOMPARE(CountText(0, "triangle"), QString("0 triangles"));
    QCOMPARE(WrittenName(File("turn.webp")), QString("turn.webp"));
    QCOMPARE(WrittenName(File("turn/")), QString("turn/"));
    QCOMPARE(SavedStatus("turn.webp", CountText(60, "frame"), 4812345),
             QString("Saved turn.webp: 60 frames, 4.8 MB"));
  }

  void dialogOffersTheResolutionAndTheFile() {
    MeshExportDialog dialog(f_.panel.get(), *f_.dialogs, MeshExportRequest{301, QString()});
    QCOMPARE(dialog.Resolution->value(), 301);
    QCOMPARE(dialog.Resolution->minimum(), 2);
    QCOMPARE(dialog.Resolution->maximum(), 4001);
    QVERIFY(!dialog.Ok->isEnabled());                  // no file yet
    QTest::mouseClick(dialog.Browse, Qt::LeftButton);  // cancelled: still no file
    QCOMPARE(f_.dialogs->MeshDialogSuggested, QString("surface.stl"));
    QVERIFY(!dialog.Ok->isEnabled());
    QTest::keyClicks(dialog.Path, File("typed.stl"));
    QVERIFY(dialog.Ok->isEnabled());
    dialog.Resolution->setValue(5000);  // clamped to the range
    QCOMPARE(dialog.Request().Resolution, 4001);
    QCOMPARE(dialog.Request().Path, File("typed.stl"));

    // Browse… goes through the program's file dialog, from the text typed.
    f_.dialogs->MeshFileAnswers.push_back(File("chosen.ply"));
    QTest::mouseClick(dialog.Browse, Qt::LeftButton);
    QCOMPARE(f_.dialogs->MeshDialogSuggested, File("typed.stl"));
    QCOMPARE(dialog.Request().Path, File("chosen.ply"));

    // For printing: Surface and no closing unless chosen; Solid and Shell
    // close, and only Shell takes the thickness; Surface gets the user's
    // own choice back.
    QCOMPARE(dialog.Body->currentIndex(), 0);
    QVERIFY(!dialog.Closed->isChecked() && dialog.Closed->isEnabled());
    QVERIFY(!dialog.Thickness->isEnabled());
    QCOMPARE(dialog.Request().Body, MeshBody::Surface);
    QCOMPARE(dialog.Request().Closed, false);
    dialog.Body->setCurrentIndex(2);
    QVERIFY(dialog.Closed->isChecked() && !dialog.Closed->isEnabled());
    QVERIFY(dialog.Thickness->isEnabled());
    dialog.Thickness->setText("0.25");
    QCOMPARE(dialog.Request().Body, MeshBody::Shell);
    QCOMPARE(dialog.Request().Thickness, 0.25);
    QCOMPARE(dialog.Request().Closed, true);
    dialog.Thickness->setText("thick");
    QVERIFY(std::isnan(dialog.Request().Thickness));
    dialog.Body->setCurrentIndex(0);
    QVERIFY(!dialog.Closed->isChecked() && dialog.Closed->isEnabled());
  }

  // The solid and the shell from the dialog are the files the engine's
  // export writes with those options; a thickness the box cannot take
  // keeps the dialog open with the message and writes nothing.
  void solidAndShellAreTheEnginesFiles() {
    f_.panel->EditRov->setText("x^2+y^2+z^2-1");
    RenderSettings settings;
    ViewState view;
    QVERIFY(ReadSettings(f_.panel->ReadFields(), settings, view).Message.empty());
    const struct {
      MeshBody Body;
      bool Closed;
      const char* Name;
    } bodies[] = {{MeshBody::Solid, true, "solid.stl"},
                  {MeshBody::Shell, true, "shell.ply"},
                  {MeshBody::Surface, true, "closed.obj"}};
    for (const auto& body : bodies) {
      MeshExportRequest request{41, File(body.Name)};
      request.Body = body.Body;
      request.Closed = body.Closed;
      request.Thickness = 0.2;
      f_.dialogs->MeshExportAnswers = {request};
      action_->Export();
      QCOMPARE(action_->LastResult().Message, std::string());
      StreamMeshOptions options;
      options.Resolution = 41;
      options.Closed = body.Closed;
      options.Body = body.Body;
      options.Thickness = 0.2;
      const MeshExportResult direct =
          ExportMesh(settings, view, options, File("direct").toStdString() + body.Name);
      QCOMPARE(direct.Message, std::string());
      QVERIFY(Contents(File(body.Name)) == Contents(File("direct") + body.Name));
    }

    const int files = FilesInFolder();
    f_.dialogs->Errors.clear();
    for (const double thickness : {0.0, -1.0, std::nan(""), 2.3}) {
      MeshExportRequest request{41, File("refused.stl")};
      request.Body = MeshBody::Shell;
      request.Thickness = thickness;
      f_.dialogs->MeshExportAnswers = {request};
      action_->Export();
    }
    QCOMPARE(f_.dialogs->Errors.size(), 4);
    QCOMPARE(f_.dialogs->Errors[0].Text,
             QStringLiteral("The shell's thickness must be above 0 and below the box's narrowest "
                            "side, 2.2000000000007276"));
    QCOMPARE(FilesInFolder(), files);
  }
};

}  // namespace isoshade

QTEST_MAIN(isoshade::MeshExportTest)
#include "mesh_export_test.moc"
