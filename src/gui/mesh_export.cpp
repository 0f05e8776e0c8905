#include "gui/mesh_export.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <atomic>
#include <thread>

#include "app/engine_context.h"
#include "app/read_settings.h"
#include "gui/control_panel.h"
#include "gui/error_caption.h"
#include "gui/user_dialogs.h"
#include "surface/stream_lattice.h"

namespace isoshade {

namespace {

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

MeshExportDialog::MeshExportDialog(QWidget* parent, const MeshExportRequest& last)
    : QDialog(parent) {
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
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export mesh"),
        Path->text().isEmpty() ? QStringLiteral("surface.stl") : Path->text(),
        QStringLiteral("Binary STL (*.stl);;Binary PLY (*.ply);;Wavefront OBJ (*.obj)"));
    if (!chosen.isEmpty()) Path->setText(chosen);
  });
}

MeshExportRequest MeshExportDialog::Request() const {
  return {Resolution->value(), Path->text().trimmed()};
}

std::optional<MeshExportRequest> ModalMeshExportQuestions::Ask(QWidget* parent,
                                                               const MeshExportRequest& last) {
  MeshExportDialog dialog(parent, last);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Request();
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

void MeshExportAction::Export() {
  result_ = MeshExportResult();
  // The panel's settings as Start would read them, into a copy of the view
  // state: the export leaves the picture's state alone.
  ViewState view = context_.View;
  RenderSettings settings;
  const ReadSettingsResult read = ReadSettings(panel_.ReadFields(), settings, view);
  if (!read.Message.empty()) {
    result_.Message = read.Message;
    dialogs_.ShowError(&panel_, FromView(ErrorCaption(read.Message)), FromView(read.Message));
    return;
  }
  const std::optional<MeshExportRequest> request = questions_->Ask(&panel_, last_);
  if (!request) return;
  last_ = *request;

  StreamMeshOptions options;
  options.Resolution = request->Resolution;
  const std::string path = request->Path.toStdString();

  QProgressDialog progress(QStringLiteral("Exporting the mesh…"), QStringLiteral("Cancel"), 0, 0,
                           &panel_);
  progress.setObjectName(QStringLiteral("MeshExportProgress"));
  progress.setWindowTitle(QStringLiteral("Export mesh"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(200);
  progress.setAutoReset(false);
  progress.setAutoClose(false);

  // The export runs on its own thread; this one keeps the windows alive and
  // passes Cancel on, which the export sees after its current layer.
  std::atomic<int> done{0};
  std::atomic<int> total{0};
  std::atomic<bool> cancel{false};
  std::atomic<bool> finished{false};
  MeshExportResult result;
  std::thread worker([&] {
    result = ExportMesh(settings, view, options, path, [&](int layers, int all) {
      total.store(all, std::memory_order_relaxed);
      done.store(layers, std::memory_order_relaxed);
      return !cancel.load(std::memory_order_relaxed);
    });
    finished.store(true, std::memory_order_release);
  });
  QEventLoop loop;
  QTimer poll;
  connect(&poll, &QTimer::timeout, &loop, [&] {
    if (progress.wasCanceled()) cancel.store(true, std::memory_order_relaxed);
    if (const int all = total.load(std::memory_order_relaxed); all > 0) {
      progress.setMaximum(all);
      progress.setValue(done.load(std::memory_order_relaxed));
    }
    if (finished.load(std::memory_order_acquire)) loop.quit();
  });
  poll.start(30);
  loop.exec();
  worker.join();
  progress.close();

  result_ = result;
  if (!result_.Message.empty()) {
    dialogs_.ShowError(&panel_, FromView(ErrorCaption(result_.Message)),
                       QString::fromStdString(result_.Message));
  }
}

}  // namespace isoshade
