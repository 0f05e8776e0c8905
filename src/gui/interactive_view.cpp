#include "gui/interactive_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "app/draw_picture.h"
#include "app/fit_window.h"
#include "app/parameter_slider.h"
#include "app/picture_fields.h"
#include "app/real_text.h"
#include "app/scene_link.h"
#include "app/set_y2.h"
#include "app/turn_by_drag.h"
#include "app/used_parameters.h"
#include "base/messages.h"
#include "gui/control_panel.h"
#include "gui/qt_text.h"
#include "view/draw_shaded_surface_banded.h"
#include "view/shade_vertex.h"

namespace isoshade {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWheelNotch = 120;  // angle delta of one notch, eighths of a degree
// The animation: slider positions per frame (a sweep is 100 frames), and
// degrees of Alfa per frame of Turn (a full turn is 180 frames).

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

void SetText(QLineEdit* edit, const std::string& text) {
  edit->setText(QString::fromStdString(text));
  edit->setCursorPosition(0);
}

}  // namespace

InteractiveView::InteractiveView(TControl_Panel& panel, EngineContext& context,
                                 UserDialogs& dialogs)
    : QObject(&panel),
      panel_(panel),
      context_(context),
      dialogs_(dialogs),
      log_(qEnvironmentVariable("ISOSHADE_FRAME_LOG").toStdString()) {
  // The worker reports on its own thread; the news is handled here, on the
  // window thread, when the event loop comes to it.
  worker_ = std::make_unique<FrameWorker>([this] {
    QMetaObject::invokeMethod(
        this, [this] { OnFrameReady(); }, Qt::QueuedConnection);
  });

  TDraw3D& view = *panel_.Draw3D;
  view.Image->installEventFilter(this);
  view.Image->setCursor(Qt::OpenHandCursor);

  // The view window's keys (it has no control that takes the focus, so
  // they come to the window itself); in the panel Esc and F2 too.
  view.installEventFilter(this);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &panel_);
  QObject::connect(escape, &QShortcut::activated, this, [this] { StopPlaying(); });
  auto* showPanel = new QShortcut(QKeySequence(Qt::Key_F2), &panel_);
  QObject::connect(showPanel, &QShortcut::activated, this, [this] { ShowControlPanel(); });

  for (int p = 0; p < kParameterCount; ++p) {
    const ParameterRow& row = panel_.ParamRows[static_cast<std::size_t>(p)];
    QObject::connect(row.Slider, &QSlider::valueChanged, this,
                     [this, p](int position) { OnSlider(p, position); });
    QObject::connect(row.Value, &QLineEdit::editingFinished, this,
                     [this, p] { OnParameterEdited(p); });
    QObject::connect(row.Play, &QPushButton::toggled, this, [this, p](bool on) {
      if (on) {
        Play(p);
      } else if (playing_ == p) {
        StopPlaying();
      }
    });
  }
  QObject::connect(panel_.Turn_Button, &QPushButton::toggled, this, [this](bool on) {
    if (on) {
      Play(kTurning);
    } else if (playing_ == kTurning) {
      StopPlaying();
    }
  });
  // After the panel's own handler, which has asked for the colour.
  QObject::connect(panel_.Button1, &QPushButton::clicked, this, [this] { OnColorChosen(); });
  // The picture options apply at once, after the panel's own handlers
  // (Back's colour dialog, Size's EditY2).
  for (QCheckBox* check : {panel_.DepthCheck, panel_.TwoSidedCheck, panel_.ExactCheck}) {
    QObject::connect(check, &QCheckBox::toggled, this, [this] { OnPictureOptionChanged(); });
  }
  QObject::connect(panel_.BackButton, &QPushButton::clicked, this,
                   [this] { OnPictureOptionChanged(); });
  for (QLineEdit* edit : {panel_.EditAmbient, panel_.EditSize, panel_.EditSmooth}) {
    QObject::connect(edit, &QLineEdit::editingFinished, this, [this] { OnPictureOptionChanged(); });
  }
  QObject::connect(panel_.EditRov, &QLineEdit::textChanged, this, [this] { UpdateParameterUse(); });
  UpdateParameterUse();
}

InteractiveView::~InteractiveView() = default;

bool InteractiveView::Busy() const { return panel_.Running() || !panel_.Draw3D->isVisible(); }

void InteractiveView::UpdateParameterUse() {
  const std::array<bool, kParameterCount> used = UsedParameters(Text(panel_.EditRov));
  for (int p = 0; p < kParameterCount; ++p) {
    const ParameterRow& row = panel_.ParamRows[static_cast<std::size_t>(p)];
    const bool on = used[static_cast<std::size_t>(p)];
    for (QWidget* control : {static_cast<QWidget*>(row.Name), static_cast<QWidget*>(row.Value),
                             static_cast<QWidget*>(row.Slider), static_cast<QWidget*>(row.From),
                             static_cast<QWidget*>(row.To), static_cast<QWidget*>(row.Play)}) {
      control->setEnabled(on);
    }
    if (!on && playing_ == p) StopPlaying();
  }
}

void InteractiveView::StartBegins() {
  StopPlaying();
  shownGeneration_ = worker_->DiscardAll();
  drag_ = Drag::None;
}

void InteractiveView::StartEnded(const PanelFields& fields, const PictureOptions& options,
                                 const StartResult& result, double milliseconds) {
  home_ = fields;
  hasHome_ = true;
  startLeftOut_.clear();
  askedOptions_ = options;
  if (!result.Message.empty() || result.Stopped) return;
  log_.Shown(milliseconds, FrameKind::Start);
  hasPicture_ = true;
  shownColor_ = SurfaceColor(context_.View);
  // The exact view draws no triangles, so none are left out.
  if (!result.Exact) startLeftOut_ = LeftOutText(result.Counts);
}

QString ExactStatusDetail(const ExactOutcome& traced) {
  if (traced.FailedRays == 0) return {};
  return QStringLiteral("%1 rays met places where F fails, drawn as no surface (first: %2)")
      .arg(traced.FailedRays)
      .arg(ToQString(traced.Failure));
}

QString InteractiveView::LeftOutText(const DrawnCounts& counts) const {
  // Without the leading ", " of the text that follows the count.
  QString text = ToQString(DescribeLeftOut(counts, context_.Settings, context_.View));
  if (text.startsWith(QStringLiteral(", "))) text.remove(0, 2);
  return text;
}

void InteractiveView::RequestFrame(FrameKind kind) {
  if (Busy()) return;
  FrameRequest request;
  const ReadPictureResult read = ReadPictureOptions(panel_.ReadPictureFields(), request.Options);
  if (!read.Message.empty()) {
    ShowFieldMessage(read.Message, panel_.PictureEdit(read.Field)->objectName());
    return;
  }
  askedOptions_ = request.Options;
  request.Fields = panel_.ReadFields();
  request.Color = SurfaceColor(context_.View);
  request.Kind = kind;
  worker_->Post(std::move(request));
}

void InteractiveView::OnFrameReady() {
  if (panel_.Running()) return;  // Start's picture is on screen now
  FinishedFrame frame;
  if (!worker_->TakeFinished(shownGeneration_, context_.Images.Image, frame)) return;
  shownGeneration_ = frame.Generation;
  const StartResult& run = frame.Result.Run;
  if (run.Message.empty()) {
    ++framesShown_;
    log_.Shown(frame.DrawMilliseconds, frame.Kind);
    hasPicture_ = true;
    shownColor_ = SurfaceColor(context_.View);
    const Bitmap24& shown = context_.Images.Image;
    if (panel_.Draw3D->Image->width() != shown.Width() ||
        panel_.Draw3D->Image->height() != shown.Height()) {
      panel_.Draw3D->SetPictureSize(shown.Width(), shown.Height());
    }
    panel_.Draw3D->RepaintPicture();
    panel_.Draw3D->ShowStatus(
        run.Exact && frame.ExactStep > 1
            ? QStringLiteral("exact picture, one ray per %1\u00d7%1 pixels, in %2 ms")
                  .arg(frame.ExactStep)
                  .arg(frame.Milliseconds, 0, 'f', 0)
        : run.Exact ? QStringLiteral("exact picture in %1 ms").arg(frame.Milliseconds, 0, 'f', 0)
                    : QStringLiteral("%1 triangles in %2 ms")
                          .arg(run.TriangleCount)
                          .arg(frame.Milliseconds, 0, 'f', 0));
    QString detail = run.Exact ? ExactStatusDetail(run.Traced) : LeftOutText(run.Counts);
    if (Playing()) {
      const Clock::time_point now = Clock::now();
      frameTimes_.push_back(now);
      while (frameTimes_.size() > 2 && now - frameTimes_.front() > std::chrono::seconds(1)) {
        frameTimes_.pop_front();
      }
      if (frameTimes_.size() >= 2) {
        const double seconds =
            std::chrono::duration<double>(frameTimes_.back() - frameTimes_.front()).count();
        if (seconds > 0.0) {
          detail += QStringLiteral("  %1 fps").arg((frameTimes_.size() - 1) / seconds, 0, 'f', 1);
        }
      }
    }
    panel_.Draw3D->ShowStatusDetail(detail.trimmed());
  } else {
    // No box in the middle of a drag: the message goes to the status line
    // and the last good picture stays.
    ShowFieldMessage(run.Message, run.HasField ? ToQString(PanelFieldName(run.Field)) : QString());
  }
  if (Playing()) AdvanceAnimation();
}

void InteractiveView::ShowFieldMessage(std::string_view message, const QString& field) {
  QString text = ToQString(message);
  if (!field.isEmpty()) text += " (" + field + ")";
  panel_.Draw3D->ShowStatus(text);
}

void InteractiveView::OnSlider(int parameter, int position) {
  const ParameterRow& row = panel_.ParamRows[static_cast<std::size_t>(parameter)];
  double from = 0.0;
  double to = 0.0;
  if (!ReadRealText(Text(row.From), from)) {
    ShowFieldMessage(msg::kBadNumber, row.From->objectName());
    return;
  }
  if (!ReadRealText(Text(row.To), to)) {
    ShowFieldMessage(msg::kBadNumber, row.To->objectName());
    return;
  }
  SetText(row.Value, ParameterSliderText(from, to, position));
  RequestFrame(playing_ == parameter ? FrameKind::Play : FrameKind::Slider);
}

void InteractiveView::OnParameterEdited(int parameter) {
  // The slider follows a typed value, without drawing: Enter or Start draws.
  const ParameterRow& row = panel_.ParamRows[static_cast<std::size_t>(parameter)];
  double from = 0.0;
  double to = 0.0;
  double value = 0.0;
  if (!ReadRealText(Text(row.From), from) || !ReadRealText(Text(row.To), to) ||
      !ReadRealText(Text(row.Value), value)) {
    return;
  }
  const QSignalBlocker quiet(row.Slider);
  row.Slider->setValue(ParameterSliderPosition(from, to, value));
}

void InteractiveView::OnColorChosen() {
  if (!hasPicture_ || Busy()) return;
  if (SurfaceColor(context_.View) == shownColor_) return;  // cancelled, or the same
  RequestFrame(FrameKind::Option);
}

void InteractiveView::OnPictureOptionChanged() {
  if (!hasPicture_ || Busy()) return;
  PictureOptions options;
  if (ReadPictureOptions(panel_.ReadPictureFields(), options).Message.empty() &&
      options.Depth == askedOptions_.Depth && options.TwoSided == askedOptions_.TwoSided &&
      options.BackColor == askedOptions_.BackColor && options.Ambient == askedOptions_.Ambient &&
      options.Width == askedOptions_.Width && options.Height == askedOptions_.Height &&
      options.Smooth == askedOptions_.Smooth && options.Exact == askedOptions_.Exact) {
    return;  // a field left unchanged, or Enter's Start has drawn them
  }
  RequestFrame(FrameKind::Option);
}

void InteractiveView::ResetView() {
  if (!hasHome_ || panel_.Running()) return;
  for (const PanelField field :
       {PanelField::EditAlfa, PanelField::EditBeta, PanelField::EditAlfaLight,
        PanelField::EditBetaLight, PanelField::EditX1, PanelField::EditX2, PanelField::EditY1,
        PanelField::EditY2}) {
    SetText(panel_.Edit(field), FieldText(home_, field));
  }
  RequestFrame(FrameKind::Drag);
}

void InteractiveView::ShowControlPanel() {
  panel_.show();
  panel_.raise();
  panel_.activateWindow();
}

void InteractiveView::Play(int parameter) {
  if (playing_ == parameter) return;
  StopPlaying();
  if (Busy()) {
    // Nothing plays while Start draws; the button springs back.
    QPushButton* button = parameter == kTurning
                              ? panel_.Turn_Button
                              : panel_.ParamRows[static_cast<std::size_t>(parameter)].Play;
    const QSignalBlocker quiet(button);
    button->setChecked(false);
    return;
  }
  playing_ = parameter;
  direction_ = 1;
  frameTimes_.clear();
  if (parameter != kTurning) {
    const ParameterRow& row = panel_.ParamRows[static_cast<std::size_t>(parameter)];
    {
      const QSignalBlocker quiet(row.Play);
      row.Play->setChecked(true);
      row.Play->setText(QStringLiteral("Stop"));
    }
  } else {
    const QSignalBlocker quiet(panel_.Turn_Button);
    panel_.Turn_Button->setChecked(true);
    panel_.Turn_Button->setText(QStringLiteral("Stop"));
  }
  position_ = kPlayStart;
  AdvanceAnimation();
}

void InteractiveView::StopPlaying() {
  if (playing_ == kNotPlaying) return;
  const int was = playing_;
  playing_ = kNotPlaying;
  frameTimes_.clear();
  if (was == kTurning) {
    const QSignalBlocker quiet(panel_.Turn_Button);
    panel_.Turn_Button->setChecked(false);
    panel_.Turn_Button->setText(QStringLiteral("Turn"));
  } else {
    const ParameterRow& row = panel_.ParamRows[static_cast<std::size_t>(was)];
    const QSignalBlocker quiet(row.Play);
    row.Play->setChecked(false);
    row.Play->setText(QStringLiteral("Play"));
  }
}

void InteractiveView::AdvanceAnimation() {
  if (Busy()) {
    StopPlaying();
    return;
  }
  if (playing_ == kTurning) {
    double alfa = 0.0;
    if (!ReadRealText(Text(panel_.EditAlfa), alfa)) {
      ShowFieldMessage(msg::kBadNumber, panel_.EditAlfa->objectName());
      StopPlaying();
      return;
    }
    SetText(panel_.EditAlfa, TurnedAlfa(alfa));
    RequestFrame(FrameKind::Turn);
    return;
  }
  const ParameterRow& row = panel_.ParamRows[static_cast<std::size_t>(playing_)];
  const PlayPosition next = NextPlayPosition(position_, direction_);
  position_ = next.Position;
  direction_ = next.Direction;
  // The slider moves and its handler writes the value and asks for the frame.
  if (row.Slider->value() == position_) {
    OnSlider(playing_, position_);
  } else {
    row.Slider->setValue(position_);
  }
}

void InteractiveView::BeginDrag(QPoint at, Drag kind) {
  QLineEdit* horizontal = kind == Drag::Turn ? panel_.EditAlfa : panel_.EditAlfaLight;
  QLineEdit* vertical = kind == Drag::Turn ? panel_.EditBeta : panel_.EditBetaLight;
  drag_ = Drag::None;
  moved_ = false;
  pressAt_ = at;
  if (!ReadRealText(Text(horizontal), pressHorizontal_)) {
    ShowFieldMessage(msg::kBadNumber, horizontal->objectName());
    return;
  }
  if (!ReadRealText(Text(vertical), pressVertical_)) {
    ShowFieldMessage(msg::kBadNumber, vertical->objectName());
    return;
  }
  drag_ = kind;
}

void InteractiveView::MoveDrag(QPoint at) {
  const QPoint delta = at - pressAt_;
  if (!moved_ && delta.manhattanLength() < QApplication::startDragDistance()) return;
  moved_ = true;
  QLineEdit* horizontal = drag_ == Drag::Turn ? panel_.EditAlfa : panel_.EditAlfaLight;
  QLineEdit* vertical = drag_ == Drag::Turn ? panel_.EditBeta : panel_.EditBetaLight;
  const DragAngles angles = TurnByDrag(pressHorizontal_, pressVertical_, delta.x(), delta.y());
  SetText(horizontal, angles.Alfa);
  SetText(vertical, angles.Beta);
  RequestFrame(FrameKind::Drag);
}

void InteractiveView::Zoom(QPoint at, int notches) {
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
  const std::pair<QLineEdit*, double*> bounds[] = {
      {panel_.EditX1, &x1}, {panel_.EditX2, &x2}, {panel_.EditY1, &y1}, {panel_.EditY2, &y2}};
  for (const auto& [edit, value] : bounds) {
    if (!ReadRealText(Text(edit), *value)) {
      ShowFieldMessage(msg::kBadNumber, edit->objectName());
      return;
    }
  }
  const ZoomTexts zoom =
      ZoomWindowTexts(Window2D{x1, x2, y1, y2}, at.x(), at.y(), context_.Images.Image.Width(),
                      context_.Images.Image.Height(), notches);
  if (!zoom.WithinLimits) {
    panel_.Draw3D->ShowStatus(QStringLiteral("Zoom limit: the 2-D window is from %1 to %2 wide")
                                  .arg(kNarrowestWindow)
                                  .arg(kWidestWindow));
    return;
  }
  SetText(panel_.EditX1, zoom.X1);
  SetText(panel_.EditX2, zoom.X2);
  SetText(panel_.EditY1, zoom.Y1);
  panel_.SetY2();
  RequestFrame(FrameKind::Wheel);
}

void InteractiveView::OpenMenu(QPoint globalAt) {
  if (menu_ == nullptr) {
    menu_ = new QMenu(panel_.Draw3D);
    menu_->setObjectName(QStringLiteral("ViewMenu"));
    QAction* show = menu_->addAction(QStringLiteral("Show control panel"), this,
                                     [this] { ShowControlPanel(); });
    show->setShortcut(QKeySequence(Qt::Key_F2));
    QAction* save = menu_->addAction(QStringLiteral("Save picture…"), panel_.Draw3D,
                                     [this] { panel_.Draw3D->SavePictureAs(); });
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* reset = menu_->addAction(QStringLiteral("Reset view"), this, [this] { ResetView(); });
    reset->setShortcut(QKeySequence(Qt::Key_Home));
    reset->setEnabled(hasHome_);
    // The scene as a page address's fragment: pasted after the page's
    // address, it opens the same picture in a browser.
    QAction* link =
        menu_->addAction(QStringLiteral("Copy link"), this, [this] { CopySceneLink(); });
    link->setObjectName(QStringLiteral("CopyLinkAction"));
  }
  menu_->actions().at(2)->setEnabled(hasHome_);
  // popup, not exec: the event loop (and a worker's picture) go on meanwhile.
  menu_->popup(globalAt);
}

void InteractiveView::CopySceneLink() {
  std::string fault;
  const std::string link = SceneLink(panel_.CurrentScene(), &fault);
  if (!fault.empty()) {
    panel_.Draw3D->ShowStatus(QStringLiteral("no link: %1").arg(ToQString(fault)));
    return;
  }
  QGuiApplication::clipboard()->setText(QString::fromStdString(link));
  panel_.Draw3D->ShowStatus(QStringLiteral("link copied (%1 characters)").arg(link.size()));
}

bool InteractiveView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panel_.Draw3D && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Home:
        ResetView();
        return true;
      case Qt::Key_Escape:
        StopPlaying();
        return true;
      case Qt::Key_F2:
        ShowControlPanel();
        return true;
      default:
        break;
    }
  }
  if (watched != panel_.Draw3D->Image) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (panel_.Running()) return true;
      const QPoint at = mouse->position().toPoint();
      if (mouse->button() == Qt::LeftButton) {
        BeginDrag(at, Drag::Turn);
        panel_.Draw3D->Image->setCursor(Qt::ClosedHandCursor);
      } else if (mouse->button() == Qt::RightButton) {
        BeginDrag(at, Drag::Light);
      }
      return true;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (drag_ != Drag::None && !panel_.Running()) MoveDrag(mouse->position().toPoint());
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const bool click = !moved_;
      const Drag was = drag_;
      drag_ = Drag::None;
      panel_.Draw3D->Image->setCursor(Qt::OpenHandCursor);
      if (mouse->button() == Qt::RightButton && click && (was != Drag::None || !panel_.Running())) {
        OpenMenu(mouse->globalPosition().toPoint());
      }
      return true;
    }
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) ResetView();
      return true;
    }
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      if (panel_.Running()) return true;
      wheelRemainder_ += wheel->angleDelta().y();
      const int notches = wheelRemainder_ / kWheelNotch;
      wheelRemainder_ -= notches * kWheelNotch;
      if (notches != 0) Zoom(wheel->position().toPoint(), notches);
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace isoshade
