// Dialogs for tests: error boxes are recorded instead of shown, and the
// colour and file dialogs give answers the test has queued.
#pragma once

#include <QList>
#include <QString>
#include <deque>
#include <vector>

#include "gui/user_dialogs.h"

namespace isoshade {

struct ShownError {
  QString Caption;
  QString Text;
};

class FakeDialogs final : public UserDialogs {
 public:
  void ShowError(QWidget*, const QString& caption, const QString& text) override {
    Errors.append({caption, text});
  }
  std::optional<QColor> ChooseColor(QWidget*, const QColor& initial) override {
    ColorDialogInitial = initial;
    if (ColorAnswers.empty()) return std::nullopt;  // cancelled
    const std::optional<QColor> answer = ColorAnswers.front();
    ColorAnswers.pop_front();
    return answer;
  }
  QString ChoosePictureFile(QWidget*, const QString&) override {
    if (FileAnswers.empty()) return {};
    const QString answer = FileAnswers.front();
    FileAnswers.pop_front();
    return answer;
  }

  QString ChooseSceneFile(QWidget*, bool save, const QString&) override {
    SceneDialogSaves.push_back(save);
    if (SceneFileAnswers.empty()) return {};
    const QString answer = SceneFileAnswers.front();
    SceneFileAnswers.pop_front();
    return answer;
  }

  QString ChooseAnimationFile(QWidget*, const QString& suggested) override {
    AnimationDialogSuggested = suggested;
    if (AnimationFileAnswers.empty()) return {};
    const QString answer = AnimationFileAnswers.front();
    AnimationFileAnswers.pop_front();
    return answer;
  }

  QList<ShownError> Errors;
  std::deque<QString> SceneFileAnswers;            // empty text: Cancel
  std::vector<bool> SceneDialogSaves;              // one per scene dialog: true for Save
  std::deque<std::optional<QColor>> ColorAnswers;  // nullopt: Cancel
  QColor ColorDialogInitial;
  std::deque<QString> FileAnswers;           // empty text: Cancel
  std::deque<QString> AnimationFileAnswers;  // empty text: Cancel
  QString AnimationDialogSuggested;
};

}  // namespace isoshade
