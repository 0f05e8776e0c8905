// Dialogs for tests: error boxes are recorded instead of shown, and the
// colour and file dialogs and the questions of Record… and Export mesh…
// give answers the test has queued (none queued: Cancel).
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
    return Next(ColorAnswers);
  }
  QString ChoosePictureFile(QWidget*, const QString&) override { return Next(FileAnswers); }

  QString ChooseSceneFile(QWidget*, bool save, const QString&) override {
    SceneDialogSaves.push_back(save);
    return Next(SceneFileAnswers);
  }

  QString ChooseAnimationFile(QWidget*, const QString& suggested) override {
    AnimationDialogSuggested = suggested;
    return Next(AnimationFileAnswers);
  }

  QString ChooseMeshFile(QWidget*, const QString& suggested) override {
    MeshDialogSuggested = suggested;
    return Next(MeshFileAnswers);
  }

  std::optional<RecordRequest> AskRecord(
      QWidget*, const RecordRequest& last,
      const std::array<ParameterRangeTexts, kParameterCount>& ranges) override {
    ++RecordAsked;
    RecordLast = last;
    RecordRanges = ranges;
    return Next(RecordAnswers);
  }

  std::optional<MeshExportRequest> AskMeshExport(QWidget*, const MeshExportRequest& last) override {
    MeshExportLast = last;
    return Next(MeshExportAnswers);
  }

  QList<ShownError> Errors;
  std::deque<QString> SceneFileAnswers;            // empty text: Cancel
  std::vector<bool> SceneDialogSaves;              // one per scene dialog: true for Save
  std::deque<std::optional<QColor>> ColorAnswers;  // nullopt: Cancel
  QColor ColorDialogInitial;
  std::deque<QString> FileAnswers;           // empty text: Cancel
  std::deque<QString> AnimationFileAnswers;  // empty text: Cancel
  QString AnimationDialogSuggested;
  std::deque<QString> MeshFileAnswers;  // empty text: Cancel
  QString MeshDialogSuggested;
  // The questions: each answer queued, nullopt for Cancel; what the last
  // question started from.
  std::deque<std::optional<RecordRequest>> RecordAnswers;
  RecordRequest RecordLast;
  std::array<ParameterRangeTexts, kParameterCount> RecordRanges;
  int RecordAsked = 0;
  std::deque<std::optional<MeshExportRequest>> MeshExportAnswers;
  MeshExportRequest MeshExportLast;

 private:
  // The first answer queued, or the empty answer (Cancel) when none is.
  template <typename Answer>
  static Answer Next(std::deque<Answer>& answers) {
    if (answers.empty()) return Answer();
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace isoshade
