// A small window of picture options that have no room on the control
// panel (the clip region, the look): text fields and check boxes in a
// column, each with its caption, opened by a button of the panel's Picture
// group. The fields exist while the panel does, shown or not, so the
// panel reads and writes them as it does its own; a field left (or
// Enter) and a box ticked call the handler, as the Picture group's do.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <functional>

namespace isoshade {

class OptionsWindow final : public QDialog {
 public:
  OptionsWindow(QWidget* panel, const QString& objectName, const QString& title,
                const QString& about);

  // A field with its caption and tooltip; Enter or leaving it calls the
  // handler.
  QLineEdit* AddText(const QString& objectName, const QString& caption, const QString& tip);
  QCheckBox* AddCheck(const QString& objectName, const QString& caption, const QString& tip);
  void SetChangeHandler(std::function<void()> changed) { changed_ = std::move(changed); }

  // Shown beside the panel and raised, with `focus` (when given) taking
  // the focus, its text selected.
  void ShowWith(QWidget* focus);

 private:
  QFormLayout* form_ = nullptr;
  std::function<void()> changed_;
};

}  // namespace isoshade
