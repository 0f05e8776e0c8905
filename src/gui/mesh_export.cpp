/*
 * Lets the user save the panel's surface as a mesh file and carries the export out. Export reads
 * the panel into settings_ first, then has the dialog asked through UserDialogs; pressing OK there
 * runs CheckAnswer against settings_, and refused entries keep the dialog open. Entries that pass
 * go to ExportTo, which runs ExportMesh on a worker thread and leaves the outcome in result_ and
 * on the view window's status line. A file that could not be written sends control back to the
 * dialog, filled from last_.
 */
#include "gui/mesh_export.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <cmath>

#include "app/engine_context.h"
#include "app/output_place.h"
#include "app/read_settings.h"
#include "app/real_text.h"
#include "gui/control_panel.h"
#include "gui/error_caption.h"
#include "gui/error_explanation.h"
#include "gui/progress_task.h"
#include "gui/qt_text.h"
#include "gui/saved_status.h"
#include "gui/view_window.h"
#include "io/atomic_file_write.h"
#include "io/mesh_format.h"
#include "surface/stream_lattice.h"

namespace isoshade {

MeshExportDialog::MeshExportDialog(QWidget* parent, UserDialogs& dialogs,
                                   const MeshExportRequest& last, MeshExportCheck check)
    : QDialog(parent), dialogs_(dialogs), check_(std::move(check)) {
  setObjectName(QStringLiteral("MeshExportDialog"));
  setWindowTitle(QStringLiteral("Export mesh"));
  Resolution = new QSpinBox(this);
  Resolution->setObjectName(QStringLiteral("Resolution"));
  // The range goes in before the value: a spin box clamps to the range it has, 0 to 99 by default,
  // so a larger last resolution set first would be cut to 99.
  Resolution->setRange(kMinResolution, kMaxResolution);
  Resolution->setValue(last.Resolution);
  Resolution->setToolTip(QStringLiteral(
      "Grid points along the widest axis of the definition set, independent of the preview's"));
  Path = new QLineEdit(last.Path, this);
  Path->setObjectName(QStringLiteral("Path"));
  Path->setMinimumWidth(280);
  Browse = new QPushButton(QStringLiteral("Browse…"), this);
  auto* file = new QHBoxLayout;
  file->addWidget(Path);
  file->addWidget(Browse);
  Body = new QComboBox(this);
  Body->setObjectName(QStringLiteral("Body"));
  Body->addItems({QStringLiteral("Surface"), QStringLiteral("Solid"), QStringLiteral("Shell")});
  Body->setCurrentIndex(static_cast<int>(last.Body));
  Body->setToolTip(QStringLiteral(
      "Surface: F = 0 as drawn. Solid: the closed region where F <= 0 inside the box, capped on "
      "its faces. Shell: a closed sheet of the thickness round F = 0, capped on the box"));
  Thickness = new QLineEdit(ShortestRealText(last.Thickness).c_str(), this);
  Thickness->setObjectName(QStringLiteral("Thickness"));
  Thickness->setToolTip(QStringLiteral("The shell's thickness, in the formula's units"));
  Closed = new QCheckBox(QStringLiteral("Close saddle faces (for printing)"), this);
  Closed->setObjectName(QStringLiteral("Closed"));
  Closed->setChecked(last.Closed);
  Closed->setToolTip(QStringLiteral(
      "Join the crossings of every face two cubes share by one rule, so that a surface that "
      "meets no face of the box has no hole"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Ok = buttons->button(QDialogButtonBox::Ok);
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("Grid points:"), Resolution);
  form->addRow(QStringLiteral("File:"), file);
  form->addRow(QStringLiteral("Mesh of:"), Body);
  form->addRow(QStringLiteral("Thickness:"), Thickness);
  form->addRow(Closed);
  form->addRow(buttons);
  // Solid and Shell are closed whatever the box says; the box keeps the
  // user's own choice for Surface.
  auto updateBody = [this, chosen = last.Closed]() mutable {
    const bool surface = Body->currentIndex() == static_cast<int>(MeshBody::Surface);
    // An enabled box still holds the user's choice for Surface, so it is saved before the box is
    // greyed and ticked. From Surface unticked to Solid, chosen becomes false; on to Shell the box
    // is already disabled and its forced tick is not taken for a choice; back at Surface it shows
    // unticked again.
    if (!surface && Closed->isEnabled()) chosen = Closed->isChecked();
    Closed->setEnabled(surface);
    Closed->setChecked(surface ? chosen : true);
    Thickness->setEnabled(Body->currentIndex() == static_cast<int>(MeshBody::Shell));
  };
  updateBody();
  connect(Body, &QComboBox::currentIndexChanged, this, updateBody);

  auto updateOk = [this] { Ok->setEnabled(!Path->text().trimmed().isEmpty()); };
  updateOk();
  connect(Path, &QLineEdit::textChanged, this, updateOk);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(Browse, &QPushButton::clicked, this, [this] {
    const QString chosen = dialogs_.ChooseMeshFile(
        this, Path->text().isEmpty() ? QStringLiteral("surface.stl") : Path->text());
    if (!chosen.isEmpty()) Path->setText(chosen);
  });
}

MeshExportRequest MeshExportDialog::Request() const {
  MeshExportRequest request{Resolution->value(), Path->text().trimmed()};
  request.Body = static_cast<MeshBody>(Body->currentIndex());
  request.Closed = Closed->isChecked();
  // Text that does not read as a number goes on as NaN instead of failing here. CheckAnswer and
  // ExportTo look at the thickness only for Shell, so such text left in the field does not stop a
  // Surface or Solid export.
  if (!ReadRealText(Thickness->text().trimmed().toStdString(), request.Thickness)) {
    request.Thickness = std::nan("");
  }
  return request;
}

// The accepted signal of the buttons is connected to QDialog::accept, which is virtual, so it
// arrives here. Returning without the base call keeps the dialog open; an empty check_ lets all
// entries pass.
void MeshExportDialog::accept() {
  if (check_ && !check_(this, Request())) return;  // open, with the entries
  QDialog::accept();
}

MeshExportAction::MeshExportAction(TControl_Panel& panel, EngineContext& context,
                                   UserDialogs& dialogs)
    : QObject(&panel), panel_(panel), context_(context), dialogs_(dialogs) {
  setObjectName(QStringLiteral("MeshExportAction"));
  Button = new QPushButton(QStringLiteral("Export mesh…"), &panel);
  Button->setObjectName(QStringLiteral("ExportMesh_Button"));
  Button->setAutoDefault(false);
  Button->setGeometry(232, 112, 113, 25);
  Button->setToolTip(QStringLiteral(
      "Save the surface as a mesh (STL, PLY or OBJ) at a resolution of its own (Ctrl+E)"));
  // Reached by Ctrl+E rather than by Tab, so the panel's focus cycle stays
  // Start ... Color and back to Start.
  Button->setFocusPolicy(Qt::ClickFocus);
  auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+E")), &panel);
  connect(shortcut, &QShortcut::activated, this, [this] { Export(); });
  connect(Button, &QPushButton::clicked, this, [this] { Export(); });
}

// Null when the panel has no such child. The cast is unchecked, so the constructor's object name
// must stay the same as this one and no other direct child of the panel may carry it.
MeshExportAction* MeshExportAction::Of(TControl_Panel& panel) {
  // Found by name: the class declares no meta-object of its own for a cast.
  return static_cast<MeshExportAction*>(
      panel.findChild<QObject*>(QStringLiteral("MeshExportAction"), Qt::FindDirectChildrenOnly));
}

// Records the message before the box is shown, so LastResult tells of refused entries and
// unreadable panel fields as well as of failed exports. ExportTo passes result_.Message itself,
// which makes the assignment a harmless self-assignment.
void MeshExportAction::Fail(QWidget* over, const std::string& message) {
  result_.Message = message;
  dialogs_.ShowError(over, ToQString(ErrorCaption(message)), ToQString(message),
                     ErrorExplanation(message));
}

bool MeshExportAction::CheckAnswer(QWidget* dialog, const MeshExportRequest& answer) {
  const std::string path = answer.Path.toStdString();
  if (answer.Resolution < kMinResolution || answer.Resolution > kMaxResolution) {
    Fail(dialog, "The grid points must be " + std::to_string(kMinResolution) + " to " +
                     std::to_string(kMaxResolution) + ", not " + std::to_string(answer.Resolution));
    return false;
  }
  // Measured against settings_, which Export fills before the dialog opens.
  if (answer.Body == MeshBody::Shell && !ShellThicknessFits(settings_, answer.Thickness)) {
    Fail(dialog, "The shell's thickness must be above 0 and below the box's narrowest side, " +
                     ShortestRealText(ShellThicknessLimit(settings_)));
    return false;
  }
  // Worded as the export itself words it.
  MeshFormat format;
  if (!MeshFormatFromPath(path, format)) {
    Fail(dialog, WriteFailure(path, std::string(kMeshFileNameRule)));
    return false;
  }
  switch (CheckOutputPlace(path)) {
    case OutputPlace::Free:
      return true;
    case OutputPlace::NoFolder:
      Fail(dialog, "The folder of '" + path + "' does not exist");
      return false;
    case OutputPlace::Taken:
      // No here returns false without a message, and the dialog stays open for another name.
      return dialogs_.ConfirmReplace(dialog, answer.Path);
  }
  return false;
}

void MeshExportAction::Export() {
  result_ = MeshExportResult();
  // The panel's settings as Start would read them, into a copy of the view
  // state: the export leaves the picture's state alone.
  ViewState view = context_.View;
  RenderSettings settings;
  const ReadSettingsResult read = ReadSettings(panel_.ReadFields(), settings, view);
  if (!read.Message.empty()) {
    Fail(&panel_, std::string(read.Message));
    return;
  }
  settings_ = settings;
  // A file that cannot be written asks again, with the entries as they
  // were: the name is put right, not typed anew.
  for (;;) {
    const std::optional<MeshExportRequest> request = dialogs_.AskMeshExport(
        &panel_, last_, [this](QWidget* dialog, const MeshExportRequest& entries) {
          return CheckAnswer(dialog, entries);
        });
    if (!request) return;
    last_ = *request;
    if (!ExportTo(settings, view, *request)) return;
  }
}

// Takes the view by value, so each attempt of Export's loop starts from the view state read from
// the panel.
bool MeshExportAction::ExportTo(const RenderSettings& settings, ViewState view,
                                const MeshExportRequest& request) {
  result_ = MeshExportResult();
  StreamMeshOptions options;
  options.Resolution = request.Resolution;
  options.Closed = request.Closed;
  options.Body = request.Body;
  // Otherwise options keeps its default thickness, and a NaN from Request goes no further.
  if (request.Body == MeshBody::Shell) options.Thickness = request.Thickness;
  const std::string path = request.Path.toStdString();

  // The export runs on the task's thread; Cancel or the program's end
  // reaches it after its current layer.
  const QString name = WrittenName(request.Path);
  panel_.Draw3D->ShowStatus(QStringLiteral("Exporting %1…").arg(name));
  // The worker fills this local while the window thread goes on handling events, so result_ is
  // written on the window thread alone. RunProgressTask joins the worker before it returns, so the
  // result is complete when it is copied below and the captured references outlive their use.
  MeshExportResult result;
  // With 0 steps the bar is busy until the first Report with a total above 0; Report(40, 200) then
  // sets it to 40 of 200. Report returns false after Cancel, and that is how the stop reaches
  // ExportMesh.
  RunProgressTask(panel_,
                  {QStringLiteral("MeshExportProgress"), QStringLiteral("Export mesh"),
                   QStringLiteral("Exporting the mesh…"), 0},
                  [&](TaskProgress& task) {
                    result = ExportMesh(
                        settings, view, options, path,
                        [&task](int layers, int all) { return task.Report(layers, all); });
                  });

  result_ = result;
  if (result_.Cancelled) {
    panel_.Draw3D->ShowStatus(QStringLiteral("Export cancelled: nothing written"));
  } else if (!result_.Message.empty()) {
    panel_.Draw3D->ShowStatus(ToQString(result_.Message));
    // The box comes first, and the dialog again after it. The test below takes only messages that
    // begin with the words: rfind from position 0 cannot match further in.
    Fail(&panel_, result_.Message);
    // The file's fault, not the surface's: worth another name. A program
    // that is ending asks nothing more.
    return result_.Message.rfind("cannot write", 0) == 0 && !panel_.Quitting();
  } else {
    panel_.Draw3D->ShowStatus(
        SavedStatus(name, CountText(result_.Counts.Triangles, "triangle"), WrittenBytes(path, 1)));
  }
  return false;
}

}  // namespace isoshade
