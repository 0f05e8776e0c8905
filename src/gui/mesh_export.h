// "Export mesh…" on the control panel: a button that asks for an export
// resolution and a file, then streams the panel's surface into that file
// under a progress dialog with Cancel (RunProgressTask). In: the panel's
// fields as they stand. Out: the file and the view window's status line
// saying what it holds, or a message in an error box; nothing at all when
// it is cancelled or the program ends meanwhile.
#pragma once

#include <QDialog>
#include <QObject>

#include "app/export_mesh.h"
#include "gui/user_dialogs.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace isoshade {

class EngineContext;
class TControl_Panel;

// The export's own dialog (UserDialogs::AskMeshExport): the resolution, the
// file (typed, or chosen with Browse… through the program's file dialog),
// for printing the body (Surface, Solid, Shell with its thickness) and the
// closing of saddle faces (off, and implied by Solid and Shell), OK and
// Cancel. OK closes it only when `check` passes the entries.
class MeshExportDialog final : public QDialog {
 public:
  MeshExportDialog(QWidget* parent, UserDialogs& dialogs, const MeshExportRequest& last,
                   MeshExportCheck check = {});
  MeshExportRequest Request() const;
  void accept() override;

  QSpinBox* Resolution;
  QLineEdit* Path;
  QComboBox* Body;       // Surface, Solid, Shell, in MeshBody's order
  QLineEdit* Thickness;  // the shell's, enabled with Shell
  QCheckBox* Closed;     // ticked and fixed with Solid and Shell
  QPushButton* Browse;
  QPushButton* Ok;

 private:
  UserDialogs& dialogs_;
  MeshExportCheck check_;
};

// The panel's button and what a click does. Made a child of the panel, so
// tests find it (Of).
class MeshExportAction final : public QObject {
 public:
  MeshExportAction(TControl_Panel& panel, EngineContext& context, UserDialogs& dialogs);

  // The action of a panel (a child named "MeshExportAction").
  static MeshExportAction* Of(TControl_Panel& panel);

  // Reads the panel, asks, exports; returns once the export has ended.
  // The view window's status line then says what was written. A file
  // that cannot be written is said so and the dialog asked again with the
  // same entries.
  void Export();
  const MeshExportResult& LastResult() const { return result_; }

  QPushButton* Button;

 private:
  // The dialog's entries checked as the export will take them; false after
  // the message shown over `dialog`, or when the user keeps a file the
  // export would replace.
  bool CheckAnswer(QWidget* dialog, const MeshExportRequest& answer);
  void Fail(QWidget* over, const std::string& message);
  // One export of the surface to the request's file; true when it failed
  // for the file alone, so that another name may be asked for.
  bool ExportTo(const RenderSettings& settings, ViewState view, const MeshExportRequest& request);

  TControl_Panel& panel_;
  EngineContext& context_;
  UserDialogs& dialogs_;
  MeshExportRequest last_;
  MeshExportResult result_;
  RenderSettings settings_;  // the panel's, as the export reads them
};

}  // namespace isoshade
