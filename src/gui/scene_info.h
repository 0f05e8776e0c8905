// The Scene… window of the control panel: the name and the description of
// the scene in view, and the file it came from. In: those three texts.
// Out: a window of its own, not modal, shown by the caller.
#pragma once

#include <QDialog>
#include <QLabel>

namespace isoshade {

class SceneInfo final : public QDialog {
 public:
  explicit SceneInfo(QWidget* parent);

  // A scene without a name is named by its file.
  void SetScene(const QString& name, const QString& description, const QString& path);

  QLabel* Name;
  QLabel* Description;
  QLabel* File;
};

}  // namespace isoshade
