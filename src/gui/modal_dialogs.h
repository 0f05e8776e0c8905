// The real dialogs of the desktop program: QMessageBox, QColorDialog,
// QFileDialog and the dialogs of Record… and Export mesh…, each modal over
// the window that asks.
#pragma once

#include "gui/user_dialogs.h"

namespace isoshade {

// Each method that returns an answer has a value for none given: an empty QString, nullopt or
// false. Callers test for it before they go on.
class ModalDialogs final : public UserDialogs {
 public:
  void ShowError(QWidget* parent, const QString& caption, const QString& text,
                 const QString& explanation) override;
  // True only when the button labelled with the offer was clicked.
  bool ShowErrorWithOffer(QWidget* parent, const QString& caption, const QString& text,
                          const QString& explanation, const QString& offer) override;
  std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) override;
  // A path ending in a slash is taken for a folder of frames, other paths for a single file.
  bool ConfirmReplace(QWidget* parent, const QString& path) override;
  QString ChoosePictureFile(QWidget* parent, const QString& suggestedName) override;
  QString ChooseSceneFile(QWidget* parent, bool save, const QString& folder) override;
  // The path ends in a slash for numbered PNG files, otherwise in .webp or .gif; empty when
  // cancelled.
  QString ChooseAnimationFile(QWidget* parent, const QString& suggested) override;
  QString ChooseMeshFile(QWidget* parent, const QString& suggested) override;
  std::optional<RecordRequest> AskRecord(
      QWidget* parent, const RecordRequest& last,
      const std::array<ParameterRangeTexts, kParameterCount>& ranges,
      const std::array<bool, kParameterCount>& used, const RecordCheck& check) override;
  std::optional<MeshExportRequest> AskMeshExport(QWidget* parent, const MeshExportRequest& last,
                                                 const MeshExportCheck& check) override;
};

}  // namespace isoshade
