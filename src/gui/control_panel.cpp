#include "gui/control_panel.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "app/formula_fix.h"
#include "app/parameter_slider.h"
#include "app/set_y2.h"
#include "app/status_text.h"
#include "base/messages.h"
#include "gui/color_value.h"
#include "gui/control_panel_form.h"
#include "gui/error_caption.h"
#include "gui/error_explanation.h"
#include "gui/interactive_view.h"
#include "gui/qt_text.h"
#include "gui/repaint_pacer.h"
#include "gui/window_places.h"
#include "view/shade_vertex.h"

namespace isoshade {

namespace {

// How often the status line shows a long run's progress.
constexpr std::chrono::milliseconds kProgressTextInterval{150};

}  // namespace

// A run in progress, from the beginning to every way out of the run: a
// second Start then stops it and starts afresh once it has ended. Start is
// shown inactive and the view window's Cancel appears, but only once the
// run has lasted long enough to be seen (ShowBusy): greying the button for
// the few milliseconds of a small run would only make it flicker, and
// repainting the panel twice costs such a run a sixth of its time. The
// keyboard focus that disabling moved off Start comes back at the end.
class TControl_Panel::RunScope {
 public:
  explicit RunScope(TControl_Panel& panel) : panel_(panel) {
    panel_.running_ = true;
    startHadFocus_ = panel_.focusWidget() == panel_.Start_Button;
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;
  ~RunScope() { End(); }

  void ShowBusy() {
    if (disabled_ || !panel_.running_) return;
    disabled_ = true;
    panel_.Start_Button->setEnabled(false);
    focusAfterDisable_ = panel_.focusWidget();
    panel_.Draw3D->ShowCancel(true);
  }
  bool Busy() const { return disabled_; }

  void End() {
    if (!panel_.running_) return;
    panel_.running_ = false;
    if (!disabled_) return;
    panel_.Draw3D->ShowCancel(false);
    panel_.Start_Button->setEnabled(true);
    if (startHadFocus_ && panel_.focusWidget() == focusAfterDisable_) {
      panel_.Start_Button->setFocus(Qt::OtherFocusReason);
    }
  }

 private:
  TControl_Panel& panel_;
  bool startHadFocus_ = false;
  bool disabled_ = false;
  QWidget* focusAfterDisable_ = nullptr;
};

TControl_Panel::TControl_Panel(EngineContext& context, UserDialogs& dialogs,
                               std::function<void()> quit)
    : QWidget(nullptr), context_(context), dialogs_(dialogs), quit_(std::move(quit)) {
  BuildForm();
  ConnectForm();
  SetDraw3D();
  interaction_ = std::make_unique<InteractiveView>(*this, context_, dialogs_);
  BuildSceneControls();
}

TControl_Panel::~TControl_Panel() {
  // Closing the window moves the focus out of the field that has it, and a
  // field's signals would then call into a panel that is already being
  // torn down: nothing of the panel answers them from here on.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) {
    edit->disconnect(this);
    edit->removeEventFilter(this);
  }
  // The Clip and Look windows, destroyed with the panel after the view's
  // exploring, move the focus out of their fields as they close.
  for (OptionsWindow* window : {ClipWindow, LookWindow}) {
    if (window != nullptr) window->SetChangeHandler({});
  }
}

void TControl_Panel::ConnectForm() {
  QObject::connect(Start_Button, &QPushButton::clicked, this, [this] { Plocha(); });
  QObject::connect(Exit_Button, &QPushButton::clicked, this, [this] { Exit(); });
  QObject::connect(Button1, &QPushButton::clicked, this, [this] { SetColor(); });
  for (QLineEdit* edit : {EditX1, EditX2, EditY1}) edit->installEventFilter(this);
  // Enter in a field runs Start, as a press of it would. Leaving one of the
  // 2-D window's fields first updates EditY2, as a click on Start would.
  for (QLineEdit* edit : edits_) {
    QObject::connect(edit, &QLineEdit::returnPressed, this, [this, edit] {
      if (edit == EditX1 || edit == EditX2 || edit == EditY1) SetY2();
      Plocha();
    });
  }
  for (QLineEdit* edit : {EditAmbient, EditSize, EditSmooth}) {
    QObject::connect(edit, &QLineEdit::returnPressed, this, [this] { Plocha(); });
  }
  QObject::connect(BackButton, &QPushButton::clicked, this, [this] { SetBackColor(); });
  // Size decides the aspect the 2-D window keeps.
  QObject::connect(EditSize, &QLineEdit::editingFinished, this, [this] { FitWindowToSize(); });
}

void TControl_Panel::FillBackIndicator() {
  QPixmap fill(BackIndicator->size());
  fill.fill(QColor(backColor_.Red, backColor_.Green, backColor_.Blue));
  BackIndicator->setPixmap(fill);
}

void TControl_Panel::SetBackColor() {
  const QColor current(backColor_.Red, backColor_.Green, backColor_.Blue);
  if (const std::optional<QColor> chosen = dialogs_.ChooseColor(this, current)) {
    backColor_ =
        Rgb{static_cast<std::uint8_t>(chosen->red()), static_cast<std::uint8_t>(chosen->green()),
            static_cast<std::uint8_t>(chosen->blue())};
    // Choosing a back colour is asking for it to be shown.
    TwoSidedCheck->setChecked(true);
  }
  FillBackIndicator();
}

PictureFields TControl_Panel::ReadPictureFields() const {
  PictureFields fields;
  fields.Depth = DepthCheck->isChecked();
  fields.TwoSided = TwoSidedCheck->isChecked();
  fields.BackColor = backColor_;
  fields.Ambient = EditAmbient->text().toStdString();
  fields.Size = EditSize->text().toStdString();
  fields.Smooth = EditSmooth->text().toStdString();
  fields.Exact = ExactCheck->isChecked();
  for (const ClipField field :
       {ClipField::Sphere, ClipField::Box, ClipField::Planes, ClipField::Formula}) {
    const std::string text = ClipEdit(field)->text().toStdString();
    switch (field) {
      case ClipField::Sphere:
        fields.Clip.Sphere = text;
        break;
      case ClipField::Box:
        fields.Clip.Box = text;
        break;
      case ClipField::Planes:
        fields.Clip.Planes = text;
        break;
      case ClipField::Formula:
        fields.Clip.Formula = text;
        break;
    }
  }
  fields.Clip.Caps = CapsCheck->isChecked();
  fields.Specular = EditSpecular->text().toStdString();
  fields.Light2 = EditLight2->text().toStdString();
  fields.Axes = AxesCheck->isChecked();
  fields.Box = BoxCheck->isChecked();
  fields.Color.ColorBy = EditColorBy->text().toStdString();
  fields.Color.ColorAxis = EditColorAxis->text().toStdString();
  fields.Color.ColorMap = EditColorMap->text().toStdString();
  fields.Color.ColorRange = EditColorRange->text().toStdString();
  fields.Color.Contours = EditContours->text().toStdString();
  fields.Color.Legend = LegendCheck->isChecked();
  return fields;
}

QLineEdit* TControl_Panel::ClipEdit(ClipField field) const {
  switch (field) {
    case ClipField::Sphere:
      return EditClipSphere;
    case ClipField::Box:
      return EditClipBox;
    case ClipField::Planes:
      return EditClipPlanes;
    case ClipField::Formula:
      break;
  }
  return EditClipFormula;
}

QLineEdit* TControl_Panel::LookEdit(LookField field) const {
  return field == LookField::Specular ? EditSpecular : EditLight2;
}

QWidget* TControl_Panel::ColorEdit(ColorField field) const {
  switch (field) {
    case ColorField::ColorBy:
      return EditColorBy;
    case ColorField::ColorAxis:
      return EditColorAxis;
    case ColorField::ColorMap:
      return EditColorMap;
    case ColorField::ColorRange:
      return EditColorRange;
    case ColorField::Contours:
      return EditContours;
    case ColorField::Legend:
      break;
  }
  return LegendCheck;
}

void TControl_Panel::PointToPictureField(const ReadPictureResult& read) {
  if (read.InClip) {
    ClipWindow->ShowWith(ClipEdit(read.Clip));
    return;
  }
  if (read.Look) {
    LookWindow->ShowWith(LookEdit(*read.Look));
    return;
  }
  if (read.Color) {
    LookWindow->ShowWith(ColorEdit(*read.Color));
    return;
  }
  QLineEdit* field = PictureEdit(read.Field);
  if (isVisible()) activateWindow();
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
}

QLineEdit* TControl_Panel::PictureEdit(PictureField field) const {
  switch (field) {
    case PictureField::Ambient:
      return EditAmbient;
    case PictureField::Size:
      return EditSize;
    case PictureField::Smooth:
      return EditSmooth;
  }
  return nullptr;
}

std::pair<int, int> TControl_Panel::AspectSize() const {
  PictureOptions options;
  if (ReadPictureOptions(ReadPictureFields(), options).Message.empty()) {
    return {options.Width, options.Height};
  }
  return {context_.Images.Image.Width(), context_.Images.Image.Height()};
}

void TControl_Panel::SetPictureSize(int width, int height) {
  Explored().ResizePicture(width, height);
  ShowExplored();
  SetY2();  // the view's window follows the picture's new shape
  Plocha();
}

void TControl_Panel::FitWindowToSize() {
  Explored().FitWindowToSize();
  ShowExplored();
  SetY2();
}

Explorer& TControl_Panel::Explored() {
  explorer_.Shown.Fields = ReadFields();
  explorer_.Shown.Picture = ReadPictureFields();
  explorer_.Shown.Color = SurfaceColor(context_.View);
  explorer_.ShownSize = std::pair(context_.Images.Image.Width(), context_.Images.Image.Height());
  return explorer_;
}

void TControl_Panel::ShowExplored() {
  const PanelFields& fields = explorer_.Shown.Fields;
  for (int i = 0; i < kPanelFieldCount; ++i) {
    const auto field = static_cast<PanelField>(i);
    ShowText(Edit(field), FieldText(fields, field));
  }
  const QString size = QString::fromStdString(explorer_.Shown.Picture.Size);
  if (EditSize->text() != size) EditSize->setText(size);
}

void TControl_Panel::ShowText(QLineEdit* edit, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  if (edit->text() == shown) return;
  edit->setText(shown);
  edit->setCursorPosition(0);  // the sign and the first digits in view
}

void TControl_Panel::SetDraw3D() {
  draw3D_ = std::make_unique<TDraw3D>(context_, dialogs_);
  Draw3D = draw3D_.get();
  Draw3D->SetCloseHandler([this] { RequestQuit(); });
  Draw3D->SetCancelHandler([this] { CancelRun(); });
  Draw3D->SetPictureSizeHandler([this](int width, int height) {
    if (!running_ && !quitting_) SetPictureSize(width, height);
  });
  // The picture sits at the top left corner of the window, whole: all 500
  // rows and columns are seen.
  Draw3D->Panel->setGeometry(0, 0, kPictureSide, kPictureSide);
  Draw3D->Image->setGeometry(0, 0, kPictureSide, kPictureSide);
  Draw3D->SetPictureClientSize(kPictureSide, kPictureSide);
  PrepareViewWindow(context_);
  // Beside the panel (whose place and size the form has set), never under
  // it, so the whole picture and its status line are seen at start.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  const QRect panelFrame(pos(),
                         size() + QSize(2 * kFrameAllowance, kFrameAllowance + kCaptionAllowance));
  const QSize viewFrame =
      Draw3D->size() + QSize(2 * kFrameAllowance, kFrameAllowance + kCaptionAllowance);
  const WindowPlaces places = PlaceWindowsAtStart(panelFrame, viewFrame, room);
  move(places.Panel);
  Draw3D->move(places.View);
  Draw3D->StandBeside(this);
  Draw3D->setWindowTitle(QStringLiteral("f(x,y,z)=0 Shade Interpolation"));
  FillColorIndicator();
  Draw3D->show();
}

void TControl_Panel::FillColorIndicator() {
  const std::uint32_t value = SurfaceColorValue(context_.View);
  const QColor color(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                     static_cast<int>((value >> 16) & 0xFFu));
  QPixmap fill(ColorIndicator->size());
  fill.fill(color);
  ColorIndicator->setPixmap(fill);
}

PanelFields TControl_Panel::ReadFields() const {
  PanelFields fields;
  for (int i = 0; i < kPanelFieldCount; ++i) {
    const auto field = static_cast<PanelField>(i);
    FieldText(fields, field) = Edit(field)->text().toStdString();
  }
  for (int p = 0; p < kParameterCount; ++p) {
    const ParameterRow& row = ParamRows[static_cast<std::size_t>(p)];
    ParameterRangeTexts& range = fields.ParamRanges[static_cast<std::size_t>(p)];
    range.From = row.From->text().toStdString();
    range.To = row.To->text().toStdString();
  }
  return fields;
}

QLineEdit* TControl_Panel::Edit(PanelField field) const {
  return edits_[static_cast<std::size_t>(field)];
}

void TControl_Panel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceFormulaRow();
}

bool TControl_Panel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    // Leaving the field for another control, Start included: the focus
    // moves on mouse press, so EditY2 is up to date before the click runs
    // Start. Switching to another window or a context menu is no leaving.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) SetY2();
  }
  return QWidget::eventFilter(watched, event);
}

void TControl_Panel::SetY2() {
  const auto [width, height] = AspectSize();
  const std::string y2 =
      ::isoshade::SetY2(context_.View, EditX1->text().toStdString(), EditX2->text().toStdString(),
                        EditY1->text().toStdString(), width, height);
  EditY2->setText(QString::fromStdString(y2));
}

void TControl_Panel::SetColor() {
  const std::uint32_t value = SurfaceColorValue(context_.View);
  const QColor current(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                       static_cast<int>((value >> 16) & 0xFFu));
  if (const std::optional<QColor> chosen = dialogs_.ChooseColor(this, current)) {
    const auto red = static_cast<std::uint32_t>(chosen->red());
    const auto green = static_cast<std::uint32_t>(chosen->green());
    const auto blue = static_cast<std::uint32_t>(chosen->blue());
    SetSurfaceColor(context_.View, red + 256u * green + 65536u * blue);
  }
  FillColorIndicator();
}

void TControl_Panel::Exit() {
  if (interaction_) interaction_->StopPlaying();
  Draw3D->hide();
  RequestQuit();
}

void TControl_Panel::RequestQuit() {
  // A run in progress sees this at its next progress point and stops; the
  // engine context outlives it, since the event loop ends only after the
  // run's handler has returned.
  if (quitting_) return;
  quitting_ = true;
  if (interaction_) interaction_->StopPlaying();
  if (quit_) quit_();
}

void TControl_Panel::CancelRun() {
  if (running_) cancelRequested_ = true;
}

void TControl_Panel::Plocha() {
  if (quitting_) return;
  if (running_) {
    // The run drawing now stops at its next progress point; the loop
    // below then starts afresh from the fields as they are.
    cancelRequested_ = true;
    restartRequested_ = true;
    return;
  }
  do {
    restartRequested_ = false;
    cancelRequested_ = false;
    RunStart();
  } while (restartRequested_ && !quitting_);
  cancelRequested_ = false;
}

void TControl_Panel::RunStart() {
  ++runsStarted_;
  PictureOptions picture;
  const ReadPictureResult pictureRead = ReadPictureOptions(ReadPictureFields(), picture);
  if (!pictureRead.Message.empty()) {
    dialogs_.ShowError(this, ToQString(kErrorCaption), ToQString(pictureRead.Message),
                       PictureFaultExplanation(pictureRead));
    PointToPictureField(pictureRead);
    return;
  }
  // A Size typed and not left yet: the 2-D window follows it first.
  if (std::pair(picture.Width, picture.Height) != explorer_.WindowSize) FitWindowToSize();
  // A picture of the mouse or the animation still coming would replace
  // this run's.
  interaction_->StartBegins();
  using Clock = std::chrono::steady_clock;
  const Clock::time_point started = Clock::now();
  RunScope run(*this);
  const PanelFields fields = ReadFields();
  const Bitmap24& shown = context_.Images.Image;
  if (shown.Width() != picture.Width || shown.Height() != picture.Height ||
      Draw3D->Image->width() != picture.Width || Draw3D->Image->height() != picture.Height) {
    Draw3D->SetPictureSize(picture.Width, picture.Height);
  }
  Draw3D->show();

  // After every hundredth triangle (or tile of the exact picture): grey
  // Start and show Cancel and the progress once the run has become long
  // enough to see, show the picture (at most once per minimum interval, so
  // that repaints cannot dominate a fast pass), then let the windows handle
  // what the user did. The last call always shows the finished picture.
  RepaintPacer pacer(minRepaintInterval_, started);
  Clock::time_point progressShown{};  // the first progress is shown at once
  bool finalShown = false;
  int progressDone = 0;
  int progressTotal = 0;
  auto progress = [&](int done, int total) -> bool {
    if (quitting_ || cancelRequested_) return false;
    progressDone = done;
    progressTotal = total;
    const Clock::time_point now = Clock::now();
    if (now - started >= busyDelay_) {
      run.ShowBusy();
      if (done != total && now - progressShown >= kProgressTextInterval) {
        progressShown = now;
        Draw3D->ShowStatus(ToQString(ProgressStatusText(picture.Exact, done, total)));
      }
    }
    if (done == total || pacer.Due(now)) {
      Draw3D->RepaintPicture();
      finalShown = done == total;
    }
    QCoreApplication::processEvents();
    return !quitting_ && !cancelRequested_;
  };
  const StartResult result = RunStartPipeline(fields, picture, context_, progress);
  if (quitting_) return;
  if (!finalShown) {
    // A run that ended before the drawing, or was cancelled: show the
    // picture as it is.
    Draw3D->RepaintPicture();
    QCoreApplication::processEvents();
    if (quitting_) return;
  }
  const double milliseconds =
      std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  run.End();

  if (cancelRequested_ && result.Message.empty()) {
    // Stopped by Cancel, a press on the picture or another Start: what
    // was drawn stays, said to be part of the picture.
    interaction_->StartEnded(picture, result, milliseconds);
    if (!restartRequested_) {
      Draw3D->ShowStatus(
          ToQString(CancelledStatusText(picture.Exact, progressDone, progressTotal, milliseconds)));
    }
    return;
  }
  explorer_.StartDrew(fields);
  interaction_->StartEnded(picture, result, milliseconds);
  Draw3D->ShowStatus(ToQString(StartStatusText(result, milliseconds)));
  if (result.Message.empty()) {
    Draw3D->ShowStatusDetail(interaction_->StartDetail());
  } else {
    ShowRunMessage(result);
  }
}

void TControl_Panel::ShowRunMessage(const StartResult& result) {
  std::optional<PanelField> field;
  if (result.HasField) field = result.Field;
  const std::string formula = EditRov->text().toStdString();
  const QString caption = ToQString(ErrorCaption(result.Message));
  const QString explanation = ErrorExplanation(result.Message, field, formula);
  const bool aboutTheFormula = (!field || *field == PanelField::EditRov) &&
                               FormulaStopCharacter(result.Message, formula) > 0;
  const std::optional<FormulaFix> fix =
      aboutTheFormula ? SuggestFormulaFix(formula) : std::optional<FormulaFix>();
  if (fix && !fix->Formula.empty()) {
    // The mend goes into the field only when the user asks for it.
    if (dialogs_.ShowErrorWithOffer(this, caption, ToQString(result.Message), explanation,
                                    QStringLiteral("Use this"))) {
      EditRov->setText(ToQString(fix->Formula));
      if (isVisible()) activateWindow();
      EditRov->setFocus(Qt::OtherFocusReason);
      return;
    }
  } else {
    dialogs_.ShowError(this, caption, ToQString(result.Message), explanation);
  }
  if (result.HasField) {
    PointToField(result.Message, result.Field);
  } else if (result.Message == msg::kBadNumber || result.Message == msg::kBadExpression ||
             result.Message == msg::kEvalBadExpression) {
    // A malformed formula, or a bad number inside it, points to the
    // formula's field.
    PointToField(result.Message, PanelField::EditRov);
  } else if (result.Message == msg::kPictureTooLarge && EditSize->isEnabled()) {
    if (isVisible()) activateWindow();
    EditSize->setFocus(Qt::OtherFocusReason);
    EditSize->selectAll();
  }
}

void TControl_Panel::PointToField(std::string_view message, PanelField which) {
  // A malformed number: the field that holds it takes the focus, its text
  // selected, ready to be typed over.
  QLineEdit* field = Edit(which);
  if (!field->isEnabled()) return;
  if (isVisible()) activateWindow();
  field->setFocus(Qt::OtherFocusReason);
  if (field != EditRov) {
    field->selectAll();
    return;
  }
  // In the formula the cursor goes where reading stopped (before the
  // character the box marks); an expression that ran out of operands while
  // it was evaluated stopped at its end.
  const int stop = FormulaStopCharacter(message, EditRov->text().toStdString());
  EditRov->deselect();
  EditRov->setCursorPosition(stop > 0 ? stop - 1 : 0);
}

}  // namespace isoshade
