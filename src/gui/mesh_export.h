// "Export mesh…" on the control panel: a button that asks for an export
// resolution and a file, then streams the panel's surface into that file
// on a worker thread under a progress dialog with Cancel. In: the panel's
// fields as they stand. Out: the file, or a message in an error box.
#pragma once

#include <QDialog>
#include <QObject>
#include <QString>
#include <optional>

#include "app/export_mesh.h"

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace isoshade {

class EngineContext;
class TControl_Panel;
class UserDialogs;

struct MeshExportRequest {
  int Resolution = 201;  // points along the widest axis, 2..4001
  QString Path;          // ends in .obj, .stl or .ply
};

// The question before an export; tests answer it without a modal dialog.
class MeshExportQuestions {
 public:
  virtual ~MeshExportQuestions() = default;
  // The resolution and file the user confirmed, or nothing on Cancel.
  virtual std::optional<MeshExportRequest> Ask(QWidget* parent, const MeshExportRequest& last) = 0;
};

// The export's own dialog: the resolution, the file (typed or chosen with
// Browse…, a save dialog for OBJ, STL and PLY), OK and Cancel.
class MeshExportDialog final : public QDialog {
 public:
  MeshExportDialog(QWidget* parent, const MeshExportRequest& last);
  MeshExportRequest Request() const;

  QSpinBox* Resolution;
  QLineEdit* Path;
  QPushButton* Browse;
  QPushButton* Ok;
};

class ModalMeshExportQuestions final : public MeshExportQuestions {
 public:
  std::optional<MeshExportRequest> Ask(QWidget* parent, const MeshExportRequest& last) override;
};

// The panel's button and what a click does. Made a child of the panel, so
// tests find it (Of) and may replace the questions.
class MeshExportAction final : public QObject {
 public:
  MeshExportAction(TControl_Panel& panel, EngineContext& context, UserDialogs& dialogs);

  // The action of a panel (a child named "MeshExportAction").
  static MeshExportAction* Of(TControl_Panel& panel);

  void SetQuestions(MeshExportQuestions& questions) { questions_ = &questions; }
  // Reads the panel, asks, exports; returns once the export has ended.
  void Export();
  const MeshExportResult& LastResult() const { return result_; }

  QPushButton* Button;

 private:
  TControl_Panel& panel_;
  EngineContext& context_;
  UserDialogs& dialogs_;
  ModalMeshExportQuestions modal_;
  MeshExportQuestions* questions_ = &modal_;
  MeshExportRequest last_;
  MeshExportResult result_;
};

}  // namespace isoshade
