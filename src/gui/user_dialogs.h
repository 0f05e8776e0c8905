// The modal questions the two windows ask the user: an error box, the colour
// dialog, the file dialogs for the picture, for scene files, for animations
// and for meshes, whether to replace a file, and the questions before a
// recording and an export. The windows talk to this interface only, so
// tests can answer without a modal dialog.
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "app/panel_fields.h"
#include "surface/stream_mesh.h"

class QWidget;

namespace isoshade {

// What to record (Record…).
struct RecordRequest {
  int Moving = 0;  // 0: a turn; 1 to 5: the parameter K, N, R, S or T
  int Frames = 60;
  int Fps = 25;
  QString Path;  // .webp, .gif, or a folder name ending in /
};

// What to export (Export mesh…).
struct MeshExportRequest {
  int Resolution = 201;  // points along the widest axis, 2..4001
  QString Path;          // ends in .obj, .stl or .ply
  // For printing: saddle faces closed, and the body (the surface, the
  // solid F <= 0 in the box, or a shell of Thickness round F = 0).
  bool Closed = false;
  MeshBody Body = MeshBody::Surface;
  double Thickness = 0.1;  // the shell's; not a number when its text is not one
};

// Called with the entries when the OK of Record… or Export mesh… is
// pressed: true closes the dialog with them; false keeps it open with the
// entries, the check having told the user why over `dialog` (or the user
// having declined to replace a file).
using RecordCheck = std::function<bool(QWidget* dialog, const RecordRequest&)>;
using MeshExportCheck = std::function<bool(QWidget* dialog, const MeshExportRequest&)>;

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;

  // An error box with an error icon, one OK button, the caption and text,
  // and under the text the explanation (rich text; none when empty).
  virtual void ShowError(QWidget* parent, const QString& caption, const QString& text,
                         const QString& explanation) = 0;
  // The same with a second button, `offer` ("Use this"): true when the
  // user chose it rather than OK.
  virtual bool ShowErrorWithOffer(QWidget* parent, const QString& caption, const QString& text,
                                  const QString& explanation, const QString& offer) = 0;

  // The colour dialog opened on `initial`: the colour the user confirmed,
  // or nothing when the dialog was cancelled.
  virtual std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) = 0;

  // The file dialogs below do not ask about a file that exists; the caller
  // asks once, through ConfirmReplace (MayReplace).

  // Whether to replace `path`: "NAME already exists. Do you want to replace
  // it?" (for a PNG folder, a path ending in /, whether to replace the
  // frames it holds); true for Yes.
  virtual bool ConfirmReplace(QWidget* parent, const QString& path) = 0;

  // The file dialog for saving the picture as PNG: the chosen path, or an
  // empty text when the dialog was cancelled.
  virtual QString ChoosePictureFile(QWidget* parent, const QString& suggestedName) = 0;

  // The file dialog for opening (save false) or saving a scene file, starting
  // in folder: the chosen path, or an empty text when it was cancelled.
  virtual QString ChooseSceneFile(QWidget* parent, bool save, const QString& folder) = 0;

  // The file dialog for a recorded animation, starting at `suggested`: a
  // path ending in .webp or .gif, or a folder name ending in / for numbered
  // PNG files; an empty text when the dialog was cancelled.
  virtual QString ChooseAnimationFile(QWidget* parent, const QString& suggested) = 0;

  // The file dialog for an exported mesh (STL, PLY or OBJ), starting at
  // `suggested`: the chosen path, or an empty text when it was cancelled.
  virtual QString ChooseMeshFile(QWidget* parent, const QString& suggested) = 0;

  // The question before a recording, starting from the last request: the
  // request the user confirmed and `check` passed, or nothing on Cancel.
  // ranges are the texts of the parameters' From and To fields, shown
  // beside the choice; only the parameters `used` are offered, with Turn.
  virtual std::optional<RecordRequest> AskRecord(
      QWidget* parent, const RecordRequest& last,
      const std::array<ParameterRangeTexts, kParameterCount>& ranges,
      const std::array<bool, kParameterCount>& used, const RecordCheck& check) = 0;

  // The question before an export, starting from the last request: the
  // resolution and file the user confirmed and `check` passed, or nothing
  // on Cancel.
  virtual std::optional<MeshExportRequest> AskMeshExport(QWidget* parent,
                                                         const MeshExportRequest& last,
                                                         const MeshExportCheck& check) = 0;
};

// True when writing `path` replaces nothing (CheckOutputPlace), or when the
// user agrees to replace what is there (ConfirmReplace).
bool MayReplace(UserDialogs& dialogs, QWidget* parent, const QString& path);

}  // namespace isoshade
