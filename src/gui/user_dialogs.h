// The modal questions the two windows ask the user: an error box, the colour
// dialog and the file dialogs for the picture, for scene files and for animations. The windows talk
// to this interface only, so tests can answer without a modal dialog.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace isoshade {

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;

  // An error box with an error icon, one OK button, the caption and text.
  virtual void ShowError(QWidget* parent, const QString& caption, const QString& text) = 0;

  // The colour dialog opened on `initial`: the colour the user confirmed,
  // or nothing when the dialog was cancelled.
  virtual std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial) = 0;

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
};

}  // namespace isoshade
