#include "gui/mesh_export.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>

#include "app/engine_context.h"
#include "app/output_place.h"
#include "app/read_settings.h"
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
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Ok = buttons->button(QDialogButtonBox::Ok);
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("Grid points:"), Resolution);
  form->addRow(QStringLiteral("File:"), file);
  form->addRow(buttons);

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
  return {Resolution->value(), Path->text().trimmed()};
}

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

MeshExportAction* MeshExportAction::Of(TControl_Panel& panel) {
  // Found by name: the class declares no meta-object of its own for a cast.
  return static_cast<MeshExportAction*>(
      panel.findChild<QObject*>(QStringLiteral("MeshExportAction"), Qt::FindDirectChildrenOnly));
}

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

bool MeshExportAction::ExportTo(const RenderSettings& settings, ViewState view,
                                const MeshExportRequest& request) {
  result_ = MeshExportResult();
  StreamMeshOptions options;
  options.Resolution = request.Resolution;
  const std::string path = request.Path.toStdString();

  // The export runs on the task's thread; Cancel or the program's end
  // reaches it after its current layer.
  const QString name = WrittenName(request.Path);
  panel_.Draw3D->ShowStatus(QStringLiteral("Exporting %1…").arg(name));
  MeshExportResult result;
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
