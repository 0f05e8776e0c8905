#include "gui/record_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <memory>

#include "app/animation_request.h"
#include "app/engine_context.h"
#include "app/output_place.h"
#include "app/used_parameters.h"
#include "gui/control_panel.h"
#include "gui/error_caption.h"
#include "gui/error_explanation.h"
#include "gui/interactive_view.h"
#include "gui/progress_task.h"
#include "gui/qt_text.h"
#include "gui/saved_status.h"
#include "gui/view_window.h"

namespace isoshade {

RecordDialog::RecordDialog(QWidget* parent, UserDialogs& dialogs, const RecordRequest& last,
                           const std::array<ParameterRangeTexts, kParameterCount>& ranges,
                           const std::array<bool, kParameterCount>& used, RecordCheck check)
    : QDialog(parent), dialogs_(dialogs), ranges_(ranges), check_(std::move(check)) {
  setObjectName(QStringLiteral("RecordDialog"));
  setWindowTitle(QStringLiteral("Record animation"));
  Moving = new QComboBox(this);
  Moving->setObjectName(QStringLiteral("Moving"));
  // Each choice holds what it moves (RecordRequest::Moving); a parameter
  // the formula does not use would record the same picture over and over.
  Moving->addItem(QStringLiteral("Turn"), 0);
  for (int p = 0; p < kParameterCount; ++p) {
    if (used[static_cast<std::size_t>(p)]) {
      Moving->addItem(QString::fromLatin1(kParameterLetters[static_cast<std::size_t>(p)]), p + 1);
    }
  }
  Moving->setCurrentIndex(std::max(0, Moving->findData(last.Moving)));
  Moving->setToolTip(QStringLiteral(
      "A full turn about the vertical axis, or one parameter over its range From..To"));
  Range = new QLabel(this);
  Range->setObjectName(QStringLiteral("Range"));
  Frames = new QSpinBox(this);
  Frames->setObjectName(QStringLiteral("Frames"));
  Frames->setRange(1, kMaxAnimationFrames);
  Frames->setToolTip(QStringLiteral("Pictures in the animation (at least 2 for a parameter)"));
  Fps = new QSpinBox(this);
  Fps->setObjectName(QStringLiteral("Fps"));
  Fps->setRange(1, 100);
  Fps->setValue(last.Fps);
  Fps->setToolTip(QStringLiteral("Frames a second when the animation plays"));
  Path = new QLineEdit(last.Path, this);
  Path->setObjectName(QStringLiteral("Path"));
  Path->setMinimumWidth(280);
  Path->setToolTip(QStringLiteral(
      "FILE.webp (lossless animated WebP), FILE.gif, or FOLDER/ for numbered PNG files"));
  Browse = new QPushButton(QStringLiteral("Browse…"), this);
  Browse->setAutoDefault(false);
  auto* file = new QHBoxLayout;
  file->addWidget(Path);
  file->addWidget(Browse);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Ok = buttons->button(QDialogButtonBox::Ok);
  Ok->setDefault(true);
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("&Record:"), Moving);
  form->addRow(QString(), Range);
  form->addRow(QStringLiteral("&Frames:"), Frames);
  form->addRow(QStringLiteral("Frames a &second:"), Fps);
  // A row of a layout gets no buddy of its own: the label is given the
  // path's, so that Alt+I reaches it.
  auto* fileLabel = new QLabel(QStringLiteral("F&ile:"), this);
  fileLabel->setBuddy(Path);
  form->addRow(fileLabel, file);
  form->addRow(buttons);

  ShowRange();
  Frames->setValue(last.Frames);
  auto updateOk = [this] { Ok->setEnabled(!Path->text().trimmed().isEmpty()); };
  updateOk();
  connect(Path, &QLineEdit::textChanged, this, updateOk);
  connect(Moving, &QComboBox::currentIndexChanged, this, [this] { ShowRange(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(Browse, &QPushButton::clicked, this, [this] {
    const QString chosen = dialogs_.ChooseAnimationFile(
        this, Path->text().isEmpty() ? QStringLiteral("isoshade.webp") : Path->text());
    if (!chosen.isEmpty()) Path->setText(chosen);
  });
}

void RecordDialog::ShowRange() {
  const int moving = Moving->currentData().toInt();
  if (moving <= 0) {
    Range->setText(QStringLiteral("360° about the vertical axis, from the Alfa field"));
    Frames->setMinimum(1);
    return;
  }
  // The choice's data is one above the array index, since 0 is Turn: 3 reads ranges_[2].
  const ParameterRangeTexts& range = ranges_[static_cast<std::size_t>(moving - 1)];
  Range->setText(QStringLiteral("%1 from %2 to %3")
                     .arg(QString::fromLatin1(kParameterLetters[moving - 1]),
                          QString::fromStdString(range.From), QString::fromStdString(range.To)));
  // A parameter's first frame is From and its last To.
  Frames->setMinimum(2);
}

RecordRequest RecordDialog::Request() const {
  // A count typed outside the box's range ("0") is what the box shows, not
  // its last good value: the check refuses it with the range. A box left
  // without a number counts 0 frames.
  bool typed = false;
  const int frames = Frames->cleanText().toInt(&typed);
  return {Moving->currentData().toInt(), typed ? frames : 0, Fps->value(), Path->text().trimmed()};
}

void RecordDialog::accept() {
  // The check gets this dialog as the parent for its messages. With no check given, the entries
  // pass as they are.
  if (check_ && !check_(this, Request())) return;  // open, with the entries
  QDialog::accept();
}

// The panel becomes the Qt parent of both the action and its button, so it deletes them. context
// and dialogs are held by reference and must outlive the action.
RecordAction::RecordAction(TControl_Panel& panel, EngineContext& context, UserDialogs& dialogs)
    : QObject(&panel), panel_(panel), context_(context), dialogs_(dialogs) {
  setObjectName(QStringLiteral("RecordAction"));
  Button = new QPushButton(QStringLiteral("Record…"), &panel);
  Button->setObjectName(QStringLiteral("Record_Button"));
  Button->setAutoDefault(false);
  // Taken by a click, as the group's other buttons: the Tab order stays the
  // form's own.
  Button->setFocusPolicy(Qt::ClickFocus);
  Button->setToolTip(QStringLiteral(
      "Record a turn or a parameter's range as an animated WebP, a GIF or PNG files"));
  connect(Button, &QPushButton::clicked, this, [this] { Record(); });
}

// Gives null when the panel has no such child. The cast is unchecked, so no other direct child may
// use that object name.
RecordAction* RecordAction::Of(TControl_Panel& panel) {
  // Found by name: the class declares no meta-object of its own for a cast.
  return static_cast<RecordAction*>(
      panel.findChild<QObject*>(QStringLiteral("RecordAction"), Qt::FindDirectChildrenOnly));
}

// Stores the message before the modal box opens, so LastMessage can already give it while the box
// is up.
void RecordAction::Fail(QWidget* over, const std::string& message) {
  message_ = message;
  dialogs_.ShowError(over, ToQString(ErrorCaption(message)), ToQString(message),
                     ErrorExplanation(message));
}

bool RecordAction::CheckAnswer(QWidget* dialog, const RecordRequest& answer,
                               const PanelFields& fields, AnimationRequest& request) {
  request.Path = answer.Path.toStdString();
  if (!AnimationFormatFromPath(request.Path, request.Format)) {
    Fail(dialog, "The file '" + request.Path +
                     "' must end in .webp or .gif, or be a folder name ending in /");
    return false;
  }
  AnimationInputs inputs;
  inputs.Turn = answer.Moving == 0;
  // The dialog's boxes keep the moving choice and the rate in their ranges.
  inputs.Parameter = std::clamp(answer.Moving, 1, kParameterCount) - 1;
  inputs.Frames = answer.Frames;
  inputs.Fps = std::clamp(answer.Fps, kMinAnimationFps, kMaxAnimationFps);
  // For a turn, Moving 0 was clamped to 1, so Parameter is 0 and this lookup stays in bounds
  // although no parameter moves.
  const ParameterRangeTexts& range = fields.ParamRanges[static_cast<std::size_t>(inputs.Parameter)];
  inputs.From = range.From;
  inputs.To = range.To;
  const std::string letter =
      inputs.Turn ? "Alfa" : kParameterLetters[static_cast<std::size_t>(inputs.Parameter)];
  const AnimationCheck check = CheckAnimationInputs(inputs, request);
  switch (check.Failing) {
    case AnimationInput::None:
      break;
    case AnimationInput::Frames:
      Fail(dialog, "The frames must be " + std::to_string(check.Min) + " to " +
                       std::to_string(check.Max) + (inputs.Turn ? "" : " for a parameter") +
                       ", not " + std::to_string(answer.Frames));
      return false;
    case AnimationInput::Fps:
    case AnimationInput::Parameter:
      return false;  // held in range above
    case AnimationInput::Range:
      Fail(dialog, "The range of " + letter + " must be two numbers, not '" + range.From +
                       "' and '" + range.To + "'");
      return false;
    case AnimationInput::EmptyRange:
      Fail(dialog, "The range of " + letter + " runs from " + range.From + " to " + range.To +
                       ": nothing would move");
      return false;
  }
  switch (CheckOutputPlace(request.Path)) {
    case OutputPlace::Free:
      return true;
    case OutputPlace::NoFolder:
      Fail(dialog, "The folder of '" + request.Path + "' does not exist");
      return false;
    case OutputPlace::Taken:
      // Answering No refuses the entries, so the user can change the path without retyping the
      // rest.
      return dialogs_.ConfirmReplace(dialog, answer.Path);
  }
  return false;
}

void RecordAction::Record() {
  if (recording_ || panel_.Quitting()) return;
  message_.clear();
  // The interactive animation draws into the view's context; the recording
  // has one of its own, but two animations at once would only compete for
  // the two cores.
  panel_.Interaction().StopPlaying();
  PanelFields fields = panel_.ReadFields();
  // The frames are drawn with the picture options as Start draws them.
  PictureOptions picture;
  const ReadPictureResult pictureRead = ReadPictureOptions(panel_.ReadPictureFields(), picture);
  if (!pictureRead.Message.empty()) {
    Fail(&panel_, std::string(pictureRead.Message) + " (" +
                      std::string(PictureFieldName(pictureRead.Field)) + ")");
    return;
  }
  AnimationRequest request;
  const std::optional<RecordRequest> answer =
      dialogs_.AskRecord(&panel_, last_, fields.ParamRanges, UsedParameters(fields.EditRov),
                         [&](QWidget* dialog, const RecordRequest& entries) {
                           return CheckAnswer(dialog, entries, fields, request);
                         });
  if (!answer) return;
  last_ = *answer;
  message_.clear();
  const std::string letter =
      request.Turn
          ? "Alfa"
          : kParameterLetters[static_cast<std::size_t>(std::clamp(answer->Moving, 1, 5) - 1)];
  request.Fields = std::move(fields);
  request.Options = picture;

  // A context of its own, prepared as the command line prepares one, with
  // the panel's surface colour: the frames are animate's, and the view
  // window's picture is left alone.
  auto recording = std::make_unique<EngineContext>();
  PrepareViewWindow(*recording);
  recording->View.Surface = context_.View.Surface;
  const PanelField swept = request.Turn ? PanelField::EditAlfa : request.Swept;
  const DescribeRunFailure describe = [swept, letter](const StartResult& run, int frame,
                                                      const PanelFields& texts) {
    std::string text(run.Message);
    if (frame >= 0) {
      text += " in frame " + std::to_string(frame + 1) + " (" + letter + " " +
              FieldText(texts, swept) + ")";
    }
    return text;
  };

  // The frames are drawn and written on the task's thread; Cancel or the
  // program's end reaches the drawing within the frame it is on.
  recording_ = true;
  const QString name = WrittenName(answer->Path);
  panel_.Draw3D->ShowStatus(QStringLiteral("Recording %1…").arg(name));
  AnimationResult result;
  RunProgressTask(panel_,
                  {QStringLiteral("RecordProgress"), QStringLiteral("Record animation"),
                   QStringLiteral("Recording the animation…"), request.Frames},
                  [&](TaskProgress& task) {
                    const auto keepGoing = [&task](int, int) { return task.KeepGoing(); };
                    result = RecordAnimation(
                        request, *recording, describe,
                        [&task](int frames, int total) { return task.Report(frames, total); },
                        keepGoing);
                  });
  recording_ = false;

  if (result.Cancelled || result.Message == kAnimationCancelled) {
    message_ = kAnimationCancelled;
    panel_.Draw3D->ShowStatus(QStringLiteral("Recording cancelled: nothing written"));
    return;
  }
  if (!result.Message.empty()) {
    panel_.Draw3D->ShowStatus(ToQString(result.Message));
    Fail(&panel_, result.Message);
    return;
  }
  panel_.Draw3D->ShowStatus(SavedStatus(name, CountText(request.Frames, "frame"),
                                        WrittenBytes(request.Path, request.Frames)));
}

}  // namespace isoshade
