// "Record…" in the control panel's Parameters group: a dialog asks what to
// record (a full turn, or one parameter over the range its From and To
// fields hold), the frames, the frame rate and the file; the frames are then
// drawn and written under a progress dialog with Cancel (RunProgressTask),
// exactly as isoshade-cli animate draws them (app/record_animation.h). In:
// the panel's fields and surface colour. Out: a lossless animated WebP, a
// GIF, or a folder of numbered PNG files; a message box when it fails;
// nothing at all when it is cancelled or the program ends meanwhile.
#pragma once

#include <QDialog>
#include <QObject>
#include <array>
#include <string>

#include "app/panel_fields.h"
#include "app/record_animation.h"
#include "gui/user_dialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace isoshade {

class EngineContext;
class TControl_Panel;

// The recording's own dialog (UserDialogs::AskRecord): what moves (Turn and
// the parameters `used`), frames, frames a second, the file (typed, or
// chosen with Browse… through the program's file dialog), OK and Cancel
// (Enter and Esc). OK closes it only when `check` passes the entries.
class RecordDialog final : public QDialog {
 public:
  RecordDialog(QWidget* parent, UserDialogs& dialogs, const RecordRequest& last,
               const std::array<ParameterRangeTexts, kParameterCount>& ranges,
               const std::array<bool, kParameterCount>& used, RecordCheck check = {});
  RecordRequest Request() const;
  void accept() override;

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
  std::array<ParameterRangeTexts, kParameterCount> ranges_;
  RecordCheck check_;
};

// The panel's button and what a click does. Made a child of the panel, so
// tests find it (Of).
class RecordAction final : public QObject {
 public:
  RecordAction(TControl_Panel& panel, EngineContext& context, UserDialogs& dialogs);

  // The action of a panel (a child named "RecordAction").
  static RecordAction* Of(TControl_Panel& panel);

  // Reads the panel, asks, records; returns once the recording has ended.
  // The view window's status line then says what was written.
  void Record();
  // What the last recording ended with: "" when the file was written or
  // nothing was asked, kAnimationCancelled, or the message shown last.
  const std::string& LastMessage() const { return message_; }
  bool Recording() const { return recording_; }

  QPushButton* Button;

 private:
  // The dialog's entries checked as the recording will take them, filling
  // `request`; false after the message shown over `dialog`, or when the
  // user keeps a file the recording would replace.
  bool CheckAnswer(QWidget* dialog, const RecordRequest& answer, const PanelFields& fields,
                   AnimationRequest& request);
  void Fail(QWidget* over, const std::string& message);

  TControl_Panel& panel_;
  EngineContext& context_;
  UserDialogs& dialogs_;
  RecordRequest last_;
  std::string message_;
  bool recording_ = false;
};

}  // namespace isoshade
