// Dialogs for tests: error boxes are recorded instead of shown, and the
// colour and file dialogs, the question whether to replace a file and the
// questions of Record… and Export mesh… give answers the test has queued
// (none queued: Cancel, or No). Record… and Export mesh… take their queued
// answers as OK pressed on each in turn while the dialog stays open, or
// show their real dialog to a function of the test that drives it.
#pragma once

#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "gui/mesh_export.h"
#include "gui/record_dialog.h"
#include "gui/user_dialogs.h"

namespace isoshade {

struct ShownError {
  QString Caption;
  QString Text;
  QString Explanation;
};

class FakeDialogs final : public UserDialogs {
 public:
  void ShowError(QWidget*, const QString& caption, const QString& text,
                 const QString& explanation) override {
    Errors.append({caption, text, explanation});
  }
  bool ShowErrorWithOffer(QWidget*, const QString& caption, const QString& text,
                          const QString& explanation, const QString& offer) override {
    Errors.append({caption, text, explanation});
    Offers.append(offer);
    return Next(OfferAnswers);
  }
  std::optional<QColor> ChooseColor(QWidget*, const QColor& initial) override {
    ColorDialogInitial = initial;
    return Next(ColorAnswers);
  }
  bool ConfirmReplace(QWidget*, const QString& path) override {
    ReplaceAsked.append(path);
    return Next(ReplaceAnswers);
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
      QWidget* parent, const RecordRequest& last,
      const std::array<ParameterRangeTexts, kParameterCount>& ranges,
      const std::array<bool, kParameterCount>& used, const RecordCheck& check) override {
    ++RecordAsked;
    RecordLast = last;
    RecordRanges = ranges;
    RecordUsed = used;
    if (DriveRecordDialog) {
      RecordDialog dialog(parent, *this, last, ranges, used, check);
      return Driven(dialog, DriveRecordDialog);
    }
    return Checked(RecordAnswers, check);
  }

  std::optional<MeshExportRequest> AskMeshExport(QWidget* parent, const MeshExportRequest& last,
                                                 const MeshExportCheck& check) override {
    MeshExportLast = last;
    if (DriveMeshExportDialog) {
      MeshExportDialog dialog(parent, *this, last, check);
      return Driven(dialog, DriveMeshExportDialog);
    }
    return Checked(MeshExportAnswers, check);
  }

  QList<ShownError> Errors;
  std::deque<bool> ReplaceAnswers;                 // none queued: No
  QStringList Offers;                              // the second button of each error box
  std::deque<bool> OfferAnswers;                   // none queued: OK, not the offer
  QStringList ReplaceAsked;                        // the path of each question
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
  std::array<bool, kParameterCount> RecordUsed{};
  int RecordAsked = 0;
  std::deque<std::optional<MeshExportRequest>> MeshExportAnswers;
  MeshExportRequest MeshExportLast;
  int AnswersKeptOpen = 0;  // queued answers the dialog's check refused
  // When set, the real dialog is made and shown, and the function drives
  // it; the answer is its request when it was accepted.
  std::function<void(RecordDialog&)> DriveRecordDialog;
  std::function<void(MeshExportDialog&)> DriveMeshExportDialog;

 private:
  // The first answer queued, or the empty answer (Cancel) when none is.
  template <typename Answer>
  static Answer Next(std::deque<Answer>& answers) {
    if (answers.empty()) return Answer();
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  // OK pressed on each queued answer in turn: the first that the check
  // passes, or Cancel (a queued nullopt, or none left).
  template <typename Request, typename Check>
  std::optional<Request> Checked(std::deque<std::optional<Request>>& answers, const Check& check) {
    while (!answers.empty()) {
      const std::optional<Request> answer = Next(answers);
      if (!answer || !check || check(nullptr, *answer)) return answer;
      ++AnswersKeptOpen;
    }
    return std::nullopt;
  }

  template <typename Dialog>
  static auto Driven(Dialog& dialog, const std::function<void(Dialog&)>& drive)
      -> std::optional<decltype(dialog.Request())> {
    dialog.show();
    drive(dialog);
    if (dialog.result() != QDialog::Accepted) return std::nullopt;
    return dialog.Request();
  }
};

}  // namespace isoshade
