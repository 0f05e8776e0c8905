// "Record…" in the control panel's Parameters group: a dialog asks what to
// record (a full turn, or one parameter over the range its From and To
// fields hold), the frames, the frame rate and the file; the frames are then
// drawn and written on a worker thread under a progress dialog with Cancel,
// exactly as isoshade-cli animate draws them (app/record_animation.h). In:
// the panel's fields and surface colour. Out: a lossless animated WebP, a
// GIF, or a folder of numbered PNG files; a message box when it fails;
// nothing at all when it is cancelled or the program ends meanwhile.
#pragma once

#include <QDialog>
#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <string>

#include "app/panel_fields.h"
#include "app/record_animation.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace isoshade {

class EngineContext;
class TControl_Panel;
class UserDialogs;

struct RecordRequest {
  int Moving = 0;  // 0: a turn; 1 to 5: the parameter K, N, R, S or T
  int Frames = 60;
  int Fps = 25;
  QString Path;  // .webp, .gif, or a folder name ending in /
};

// The question before a recording; tests answer it without a modal dialog.
class RecordQuestions {
 public:
  virtual ~RecordQuestions() = default;
  // The request the user confirmed, or nothing on Cancel. ranges are the
  // texts of the parameters' From and To fields, shown beside the choice.
  virtual std::optional<RecordRequest> Ask(QWidget* parent, const RecordRequest& last,
                                           const std::array<ParameterRangeTexts, 5>& ranges) = 0;
};

// The recording's own dialog: what moves, frames, frames a second, the file
// (typed, or chosen with Browse… through the program's file dialog), OK and
// Cancel (Enter and Esc).
class RecordDialog final : public QDialog {
 public:
  RecordDialog(QWidget* parent, UserDialogs& dialogs, const RecordRequest& last,
               const std::array<ParameterRangeTexts, 5>& ranges);
  RecordRequest Request() const;

  QComboBox* Moving;
  QLabel* Range;
  QSpinBox* Frames;
  QSpinBox* Fps;
  QLineEdit* Path;
  QPushButton* Browse;
  QPushButton* Ok;

 private:
  void ShowRange();

  UserDialogs& dialogs_;
  std::array<ParameterRangeTexts, 5> ranges_;
};

class ModalRecordQuestions final : public RecordQuestions {
 public:
  explicit ModalRecordQuestions(UserDialogs& dialogs) : dialogs_(dialogs) {}
  std::optional<RecordRequest> Ask(QWidget* parent, const RecordRequest& last,
                                   const std::array<ParameterRangeTexts, 5>& ranges) override;

 private:
  UserDialogs& dialogs_;
};

// The panel's button and what a click does. Made a child of the panel, so
// tests find it (Of) and may replace the questions.
class RecordAction final : public QObject {
 public:
  RecordAction(TControl_Panel& panel, EngineContext& context, UserDialogs& dialogs);

  // The action of a panel (a child named "RecordAction").
  static RecordAction* Of(TControl_Panel& panel);

  void SetQuestions(RecordQuestions& questions) { questions_ = &questions; }
  // Reads the panel, asks, records; returns once the recording has ended.
  void Record();
  // What the last recording ended with: "" when the file was written or
  // nothing was asked, kAnimationCancelled, or the message shown.
  const std::string& LastMessage() const { return message_; }
  bool Recording() const { return recording_; }

  QPushButton* Button;

 private:
  void Fail(const std::string& message);

  TControl_Panel& panel_;
  EngineContext& context_;
  UserDialogs& dialogs_;
  ModalRecordQuestions modal_;
  RecordQuestions* questions_ = &modal_;
  RecordRequest last_;
  std::string message_;
  bool recording_ = false;
};

}  // namespace isoshade
