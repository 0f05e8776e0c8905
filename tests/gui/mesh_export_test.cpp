// "Export mesh…" on the control panel, driven as a user drives it: the
// button, an export at the resolution asked for (the same file the engine
// writes), Cancel in the progress dialog, a bad formula, a question
// cancelled, and the dialog's own fields.
#include "gui/mesh_export.h"

#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/export_mesh.h"
#include "app/read_settings.h"
#include "panel_fixture.h"

namespace isoshade {

namespace {

class FakeQuestions final : public MeshExportQuestions {
 public:
  std::optional<MeshExportRequest> Ask(QWidget*, const MeshExportRequest& last) override {
    Last = last;
    if (Answers.empty()) return std::nullopt;
    const std::optional<MeshExportRequest> answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  std::deque<std::optional<MeshExportRequest>> Answers;
  MeshExportRequest Last;
};

std::string Contents(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

class MeshExportTest : public QObject {
  Q_OBJECT

 private:
  PanelFixture f_;
  FakeQuestions questions_;
  QTemporaryDir folder_;
  MeshExportAction* action_ = nullptr;

  QString File(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
  int FilesInFolder() const {
    return static_cast<int>(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden).size());
  }

 private slots:
  void init() {
    f_.Open();
    questions_ = FakeQuestions();
    action_ = MeshExportAction::Of(*f_.panel);
    QVERIFY(action_ != nullptr);
    action_->SetQuestions(questions_);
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
    QVERIFY(QTest::qWaitForWindowActive(f_.panel.get()));
    questions_.Last.Resolution = 0;
    QTest::keyClick(f_.panel->EditRov, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(questions_.Last.Resolution, 201);  // asked, and cancelled
    // It overlaps no other control of the panel.
    for (QWidget* other : f_.panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (other == button || !other->isVisible()) continue;
      QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
    }
  }

  void clickExportsThePanelsSurfaceAtItsOwnResolution() {
    f_.panel->EditRov->setText("x^2+y^2+z^2-1");
    questions_.Answers.push_back(MeshExportRequest{61, File("sphere.ply")});
    QTest::mouseClick(action_->Button, Qt::LeftButton);
    QCOMPARE(questions_.Last.Resolution, 201);  // the first question's default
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
    questions_.Answers.push_back(std::nullopt);
    action_->Export();
    QCOMPARE(questions_.Last.Resolution, 61);
    QCOMPARE(questions_.Last.Path, File("sphere.ply"));
  }

  void cancelInTheProgressDialogLeavesNoFile() {
    questions_.Answers.push_back(MeshExportRequest{2001, File("big.stl")});
    bool cancelled = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
      auto* progress = f_.panel->findChild<QProgressDialog*>("MeshExportProgress");
      if (progress != nullptr && progress->value() >= 1 && !cancelled) {
        QCOMPARE(progress->labelText(), QString::fromUtf8("Exporting the mesh…"));
        QCOMPARE(progress->maximum(), 2000);
        progress->cancel();
        cancelled = true;
      }
    });
    poll.start(10);
    action_->Export();
    poll.stop();
    QVERIFY(cancelled);
    QVERIFY(action_->LastResult().Cancelled);
    QVERIFY(f_.dialogs->Errors.isEmpty());
    QCOMPARE(FilesInFolder(), 0);
  }

  void messagesGoToAnErrorBoxAndLeaveNoFile() {
    f_.panel->EditRov->setText("ln(0.7-z)+x^2+y^2-0.5");
    questions_.Answers.push_back(MeshExportRequest{101, File("failing.obj")});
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
    questions_.Answers.push_back(MeshExportRequest{51, File("sphere.txt")});
    action_->Export();
    QCOMPARE(f_.dialogs->Errors.size(), 3);
    QVERIFY(f_.dialogs->Errors[2].Text.startsWith("cannot write '"));
    QCOMPARE(FilesInFolder(), 0);
  }

  void dialogOffersTheResolutionAndTheFile() {
    MeshExportDialog dialog(f_.panel.get(), MeshExportRequest{301, QString()});
    QCOMPARE(dialog.Resolution->value(), 301);
    QCOMPARE(dialog.Resolution->minimum(), 2);
    QCOMPARE(dialog.Resolution->maximum(), 4001);
    QVERIFY(!dialog.Ok->isEnabled());  // no file yet
    QTest::keyClicks(dialog.Path, File("typed.stl"));
    QVERIFY(dialog.Ok->isEnabled());
    dialog.Resolution->setValue(5000);  // clamped to the range
    QCOMPARE(dialog.Request().Resolution, 4001);
    QCOMPARE(dialog.Request().Path, File("typed.stl"));
  }
};

}  // namespace isoshade

QTEST_MAIN(isoshade::MeshExportTest)
#include "mesh_export_test.moc"
