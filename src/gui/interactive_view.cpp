/*
 * Turns mouse, key, slider and button events into changes of the panel's Explorer, and asks a
 * background worker for the pictures that follow. A gesture changes the Explorer, ShowExplored
 * brings the panel up to date, RequestFrame posts the request, and OnFrameReady shows the finished
 * picture on the window thread. While something plays, OnFrameReady also takes the next animation
 * step, so finished frames set the pace and there is no timer. StartBegins has to come before a
 * Start draws and StartEnded after it; shownGeneration_, passed along with each take, carries the
 * last picture's place from one to the next.
 */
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
#include "app/page_address.h"
#include "app/parameter_slider.h"
#include "app/scene_link.h"
#include "app/status_text.h"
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

}  // namespace

// Qt runs the slots of a signal in the order they were connected. The colour, Back and Size
// handlers below read what the panel's own handlers have set, so the panel must have made its
// connections before this object is constructed.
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
    // The queued call has this object as its context, so Qt drops it if the object is destroyed
    // before the event loop delivers it.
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
  QObject::connect(escape, &QShortcut::activated, this, [this] { Escape(); });
  auto* showPanel = new QShortcut(QKeySequence(Qt::Key_F2), &panel_);
  QObject::connect(showPanel, &QShortcut::activated, this, [this] { ShowControlPanel(); });

  // p is captured by value in each lambda; a reference would outlive the loop variable.
  for (int p = 0; p < kParameterCount; ++p) {
    const ParameterRow& row = panel_.ParamRows[static_cast<std::size_t>(p)];
    QObject::connect(row.Slider, &QSlider::valueChanged, this,
                     [this, p](int position) { OnSlider(p, position); });
    QObject::connect(row.Value, &QLineEdit::editingFinished, this,
                     [this, p] { OnParameterEdited(p); });
    // The playing_ == p test keeps the release of one Play button from stopping an animation that
    // belongs to another parameter or to Turn.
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
  // The clip region's and the look's windows, likewise.
  for (OptionsWindow* window : {panel_.ClipWindow, panel_.LookWindow}) {
    window->SetChangeHandler([this] { OnPictureOptionChanged(); });
  }
  // textChanged also fires when code sets the formula, not only when the user types it. The direct
  // call after it covers the text that is already there, for which no signal comes.
  QObject::connect(panel_.EditRov, &QLineEdit::textChanged, this, [this] { UpdateParameterUse(); });
  UpdateParameterUse();
}

InteractiveView::~InteractiveView() = default;

// A hidden view window counts as busy, so no frame is asked for and nothing plays while there is
// no window to show it in.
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
    // Its Play button, now reading Stop, has just been disabled and could no longer end the
    // animation. Turn is never stopped here, since kTurning is -1 and p starts at 0.
    if (!on && playing_ == p) StopPlaying();
  }
}

// The animation stops first, so that no finished frame can lead to another step. The generation
// returned by DiscardAll becomes the last one shown, which OnFrameReady hands to the worker when
// it asks for a newer picture. Ending the drag makes further mouse moves do nothing until the next
// press.
void InteractiveView::StartBegins() {
  StopPlaying();
  shownGeneration_ = worker_->DiscardAll();
  panel_.Explored().EndDrag();
}

void InteractiveView::StartEnded(const PictureOptions& options, const StartResult& result,
                                 double milliseconds) {
  startDetail_.clear();
  // Recorded even when Start failed or was stopped, so that OnPictureOptionChanged compares with
  // what was last asked for and not with what was last drawn.
  askedOptions_ = options;
  // This text lasts only for an exact picture that was stopped without a message. A failed Start
  // leaves the detail empty, and a completed one replaces it at the end of the method.
  if (result.Message.empty() && result.Exact) {
    startDetail_ = ToQString(ExactStatusDetail(result.Traced));
  }
  if (!result.Message.empty() || result.Stopped) return;
  log_.Shown(milliseconds, FrameKind::Start);
  hasPicture_ = true;
  shownColor_ = SurfaceColor(context_.View);
  // With the hints for a result that says nothing of itself, as the page.
  startDetail_ = ToQString(
      WithHints(PictureStatusDetail(result, result.Counts, context_.Settings, context_.View),
                result, context_.Settings, context_.Grid));
}

// A request made while busy is dropped, not queued. When an option does not read, the fault is
// shown and askedOptions_ keeps the last options that did, so a corrected field is still compared
// with a real request.
void InteractiveView::RequestFrame(FrameKind kind) {
  if (Busy()) return;
  FrameRequest request;
  const Explorer& explorer = panel_.Explored();
  const GestureFault read = explorer.ReadOptions(request.Options);
  if (read.Failed()) {
    ShowFault(read);
    return;
  }
  askedOptions_ = request.Options;
  request.Fields = explorer.Shown.Fields;
  request.Color = explorer.Shown.Color;
  request.Kind = kind;
  worker_->Post(std::move(request));
}

void InteractiveView::OnFrameReady() {
  if (panel_.Running()) return;  // Start's picture is on screen now
  FinishedFrame frame;
  // When there is no picture to take, everything stays as it is. Otherwise the generation is
  // stored even for a frame that carries only a message, so that frame counts as shown too.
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
    panel_.Draw3D->ShowStatus(ToQString(
        PictureStatusText(run.Exact, frame.ExactStep, run.TriangleCount, frame.Milliseconds)));
    std::string detail = PictureStatusDetail(run, run.Counts, context_.Settings, context_.View);
    if (Playing()) {
      const Clock::time_point now = Clock::now();
      frameTimes_.push_back(now);
      // Keeps the times of the last second but never fewer than two, so a slow animation still
      // gets a rate. Frames at 0, 0.25 and 0.5 s give 2 intervals over 0.5 s, or 4 a second; with
      // frames 3 s apart the two newest remain and give 1/3 a second.
      while (frameTimes_.size() > 2 && now - frameTimes_.front() > std::chrono::seconds(1)) {
        frameTimes_.pop_front();
      }
      if (frameTimes_.size() >= 2) {
        const double seconds =
            std::chrono::duration<double>(frameTimes_.back() - frameTimes_.front()).count();
        // Two frames can carry the same clock reading, which would make the division below one by
        // zero.
        if (seconds > 0.0) {
          detail =
              WithFramesPerSecond(detail, static_cast<double>(frameTimes_.size() - 1) / seconds);
        }
      }
    }
    panel_.Draw3D->ShowStatusDetail(ToQString(detail));
  } else {
    // No box in the middle of a drag: the message goes to the status line
    // and the last good picture stays.
    ShowFieldMessage(run.Message, run.HasField ? ToQString(PanelFieldName(run.Field)) : QString());
  }
  // Reached after a frame with a message as well, so a parameter value that cannot be drawn does
  // not end the animation; the next position is tried.
  if (Playing()) AdvanceAnimation();
}

void InteractiveView::ShowFieldMessage(std::string_view message, const QString& field) {
  QString text = ToQString(message);
  if (!field.isEmpty()) text += " (" + field + ")";
  panel_.Draw3D->ShowStatus(text);
}

// Finds the widget a fault belongs to and names it after the message. The parameter's row is
// looked up before the switch, so fault.Parameter has to be a valid index even for faults that
// have nothing to do with a range.
void InteractiveView::ShowFault(const GestureFault& fault) {
  const ParameterRow& row = panel_.ParamRows[static_cast<std::size_t>(fault.Parameter)];
  switch (fault.Place) {
    case FaultPlace::Panel:
      ShowFieldMessage(fault.Message, panel_.Edit(fault.Panel)->objectName());
      return;
    case FaultPlace::Picture: {
      // The order decides: a clip field comes first, then a look field, then a colour field.
      // fault.Picture is read only when none of these is set.
      const QWidget* edit = fault.InClip  ? panel_.ClipEdit(fault.Clip)
                            : fault.Look  ? panel_.LookEdit(*fault.Look)
                            : fault.Color ? panel_.ColorEdit(*fault.Color)
                                          : panel_.PictureEdit(fault.Picture);
      ShowFieldMessage(fault.Message, edit->objectName());
      return;
    }
    case FaultPlace::RangeFrom:
      ShowFieldMessage(fault.Message, row.From->objectName());
      return;
    case FaultPlace::RangeTo:
      ShowFieldMessage(fault.Message, row.To->objectName());
      return;
    case FaultPlace::Window:
    case FaultPlace::None:
      ShowFieldMessage(fault.Message, QString());
      return;
  }
}

// A move of the slider whose parameter is playing is logged as a Play frame, even if the user made
// it. The animation's own moves do not come through here, since AdvanceAnimation blocks the
// slider's signals.
void InteractiveView::OnSlider(int parameter, int position) {
  Drawn(panel_.Explored().Slide(parameter, position),
        playing_ == parameter ? FrameKind::Play : FrameKind::Slider);
}

void InteractiveView::Drawn(const GestureFault& fault, FrameKind kind) {
  if (fault.Failed()) {
    ShowFault(fault);
    return;
  }
  panel_.ShowExplored();
  RequestFrame(kind);
}

void InteractiveView::OnParameterEdited(int parameter) {
  // The slider follows a typed value, without drawing: Enter or Start draws.
  const int position = panel_.Explored().SliderPosition(parameter);
  // A negative position means the text gives the slider no place to go, so it stays where it was.
  if (position < 0) return;
  const ParameterRow& row = panel_.ParamRows[static_cast<std::size_t>(parameter)];
  // Without the blocker setValue would run OnSlider, which asks for a frame.
  const QSignalBlocker quiet(row.Slider);
  row.Slider->setValue(position);
}

void InteractiveView::OnColorChosen() {
  // hasPicture_ is never cleared once a surface has been shown, so a later Start that fails does
  // not turn the colour and the options off.
  if (!hasPicture_ || Busy()) return;
  if (SurfaceColor(context_.View) == shownColor_) return;  // cancelled, or the same
  RequestFrame(FrameKind::Option);
}

// A field reports editing finished both on Enter and on losing the focus, so one change can arrive
// here twice. Comparing with the options last asked for, not those on screen, also drops the
// repeat while the first request is still being drawn.
void InteractiveView::OnPictureOptionChanged() {
  if (!hasPicture_ || Busy()) return;
  // A field left unchanged, or Enter's Start has drawn them: nothing to do.
  if (!panel_.Explored().OptionsChanged(askedOptions_)) return;
  RequestFrame(FrameKind::Option);
}

void InteractiveView::ResetView() {
  // Running is tested first, so the Explorer is not set back in the middle of a Start. Reset
  // returns false when it has done nothing, and then no frame is needed.
  if (panel_.Running() || !panel_.Explored().Reset()) return;
  panel_.ShowExplored();
  RequestFrame(FrameKind::Drag);
}

void InteractiveView::ShowControlPanel() {
  panel_.show();
  panel_.raise();
  panel_.activateWindow();
}

// One animation runs at a time: asking for the one already playing changes nothing, and asking for
// another ends the current one first, even if the new one is then refused because the view is
// busy.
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
  // Each Play starts from kPlayStart going forward, wherever the slider stands now. Turn does not
  // use this position.
  play_ = PlayPosition{kPlayStart, 1};
  frameTimes_.clear();
  if (parameter != kTurning) {
    const ParameterRow& row = panel_.ParamRows[static_cast<std::size_t>(parameter)];
    {
      // Play can be called by code as well as by the button, so the button is brought into line
      // here. The blocker keeps setChecked from raising toggled, which would call Play again.
      const QSignalBlocker quiet(row.Play);
      row.Play->setChecked(true);
      row.Play->setText(QStringLiteral("Stop"));
    }
  } else {
    const QSignalBlocker quiet(panel_.Turn_Button);
    panel_.Turn_Button->setChecked(true);
    panel_.Turn_Button->setText(QStringLiteral("Stop"));
  }
  // Takes the first step at once; the later ones follow from OnFrameReady.
  AdvanceAnimation();
}

void InteractiveView::Escape() {
  if (panel_.Running()) {
    panel_.CancelRun();
  } else {
    StopPlaying();
  }
}

// Does nothing when nothing plays, so callers need not ask first. A frame already on its way is
// not recalled and will still be shown; only StartBegins discards those. playing_ is cleared
// before the button changes, so that arriving frame leads to no further step.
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

// Makes one step and asks for one frame, and the next step waits until that frame has been shown.
// Slow drawing therefore slows the animation down instead of skipping positions. If the view
// window was hidden in the meantime, the animation ends here.
void InteractiveView::AdvanceAnimation() {
  if (Busy()) {
    StopPlaying();
    return;
  }
  if (playing_ == kTurning) {
    const GestureFault fault = panel_.Explored().TurnStep();
    if (fault.Failed()) {
      ShowFault(fault);
      StopPlaying();
      return;
    }
    panel_.ShowExplored();
    RequestFrame(FrameKind::Turn);
    return;
  }
  const ParameterRow& row = panel_.ParamRows[static_cast<std::size_t>(playing_)];
  // PlayStep moves play_ on, so it has to run before the slider is set from play_.Position.
  const GestureFault fault = panel_.Explored().PlayStep(playing_, play_);
  {
    const QSignalBlocker quiet(row.Slider);  // the value is written already
    row.Slider->setValue(play_.Position);
  }
  Drawn(fault, FrameKind::Play);
}

void InteractiveView::BeginDrag(QPoint at, DragKind kind) {
  pressAt_ = at;
  const GestureFault fault = panel_.Explored().BeginDrag(kind);
  if (fault.Failed()) ShowFault(fault);
}

// The distance is measured from the press, not from the previous move: pressed at (100, 50), a
// pointer at (130, 40) gives (30, -10) whatever came between. Moves that were skipped or merged
// therefore lose nothing.
void InteractiveView::MoveDrag(QPoint at) {
  const QPoint delta = at - pressAt_;
  Explorer& explorer = panel_.Explored();
  explorer.StartDragDistance = QApplication::startDragDistance();
  if (!explorer.MoveDrag(delta.x(), delta.y())) return;
  panel_.ShowExplored();
  RequestFrame(FrameKind::Drag);
}

void InteractiveView::TurnByKey(DragKind kind, int dx, int dy) {
  if (!panel_.Running()) Drawn(panel_.Explored().TurnBy(kind, dx, dy), FrameKind::Drag);
}

// Positive notches come from the wheel turned forward or the + key, negative ones from the
// opposite. Callers test Running() beforehand, because the bounds are changed here before
// RequestFrame gets a chance to refuse.
void InteractiveView::Zoom(QPoint at, int notches) {
  const GestureFault fault = panel_.Explored().Wheel(at.x(), at.y(), context_.Images.Image.Width(),
                                                     context_.Images.Image.Height(), notches);
  if (fault.Failed()) {
    ShowFault(fault);
    return;
  }
  panel_.ShowExplored();
  panel_.SetY2();  // the view's window follows the new bounds
  RequestFrame(FrameKind::Wheel);
}

void InteractiveView::OpenMenu(QPoint globalAt) {
  // Built on the first right click and reused after that; the view window owns it.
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
    reset->setEnabled(panel_.Explored().HasHome());
    // The scene as the page's address: pasted into a browser, it opens the
    // same picture.
    QAction* link =
        menu_->addAction(QStringLiteral("Copy link"), this, [this] { CopySceneLink(); });
    link->setObjectName(QStringLiteral("CopyLinkAction"));
  }
  // Reset view is found by its place, third after Show control panel and Save picture, so an entry
  // inserted before it would shift this index. The state is refreshed at each opening because a
  // view to return to may have appeared since the menu was built.
  menu_->actions().at(2)->setEnabled(panel_.Explored().HasHome());
  // popup, not exec: the event loop (and a worker's picture) go on meanwhile.
  menu_->popup(globalAt);
}

void InteractiveView::CopySceneLink() {
  std::string fault;
  const std::string link = SceneLink(panel_.CurrentScene(), &fault);
  // On a fault the clipboard keeps what it had, and the status line gives the reason.
  if (!fault.empty()) {
    panel_.Draw3D->ShowStatus(QStringLiteral("no link: %1").arg(ToQString(fault)));
    return;
  }
  // A whole address, which opens the page at this scene: the page's
  // address as set (ISOSHADE_PAGE_ADDRESS), else where scripts/run --web
  // serves it.
  const std::string address = PageAddress(qgetenv("ISOSHADE_PAGE_ADDRESS").toStdString()) + link;
  QGuiApplication::clipboard()->setText(QString::fromStdString(address));
  panel_.Draw3D->ShowStatus(QStringLiteral("link copied (%1 characters)").arg(address.size()));
}

// Watches two objects: key presses are taken from the view window, mouse and wheel events from the
// picture inside it. Returning true ends the event's handling here; whatever is not handled goes
// on to the base class.
bool InteractiveView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panel_.Draw3D && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const DragKind kind =
        key->modifiers().testFlag(Qt::ShiftModifier) ? DragKind::Light : DragKind::Turn;
    switch (key->key()) {
      case Qt::Key_Left:
        TurnByKey(kind, -kKeyTurnPixels, 0);
        return true;
      case Qt::Key_Right:
        TurnByKey(kind, kKeyTurnPixels, 0);
        return true;
      case Qt::Key_Up:
        TurnByKey(kind, 0, -kKeyTurnPixels);
        return true;
      case Qt::Key_Down:
        TurnByKey(kind, 0, kKeyTurnPixels);
        return true;
      case Qt::Key_Plus:
      // On many keyboards + is Shift with the = key, so = is taken too and zooming in works
      // without Shift.
      case Qt::Key_Equal:
      case Qt::Key_Minus:
        // About the picture's middle, a notch a press.
        if (!panel_.Running()) {
          Zoom(QPoint(context_.Images.Image.Width() / 2, context_.Images.Image.Height() / 2),
               key->key() == Qt::Key_Minus ? -1 : 1);
        }
        return true;
      case Qt::Key_Home:
        ResetView();
        return true;
      case Qt::Key_Escape:
        Escape();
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
      // A press during Start stops it (at its next progress point); a
      // left one's drag goes on from here once it has.
      if (panel_.Running()) {
        // The run is only asked to stop and may still be going on below. A left press goes on to
        // begin its drag, whose moves wait until Running() is false; any other button has done its
        // work by cancelling.
        panel_.CancelRun();
        if (mouse->button() != Qt::LeftButton) return true;
      }
      const QPoint at = mouse->position().toPoint();
      if (mouse->button() == Qt::LeftButton) {
        BeginDrag(at, DragKind::Turn);
        panel_.Draw3D->Image->setCursor(Qt::ClosedHandCursor);
      } else if (mouse->button() == Qt::RightButton) {
        BeginDrag(at, DragKind::Light);
      }
      return true;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Moves during a Start are ignored but the drag stays alive, and since distances count from
      // the press, the first move afterwards catches up.
      if (panel_.Explored().Dragging() && !panel_.Running()) MoveDrag(mouse->position().toPoint());
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      Explorer& explorer = panel_.Explored();
      // Has to be read before EndDrag, which ends the drag. A right press that only cancelled a
      // Start began no drag, so if the Start is still running at the release, was is false and no
      // menu opens.
      const bool was = explorer.Dragging();
      const bool click = explorer.EndDrag();
      panel_.Draw3D->Image->setCursor(Qt::OpenHandCursor);
      if (mouse->button() == Qt::RightButton && click && (was || !panel_.Running())) {
        OpenMenu(mouse->globalPosition().toPoint());
      }
      return true;
    }
    // Qt sends this in place of the second press, so no new drag begins, and the release that
    // follows finds none.
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) ResetView();
      return true;
    }
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      if (panel_.Running()) return true;
      // Fine wheels and touchpads send less than a notch at a time, so the rest is carried over.
      // Three deltas of 50 add up to 50, 100 and 150: the third gives one notch and leaves 30.
      // Division truncates toward zero, so -150 gives -1 and leaves -30. Turns made during a Start
      // are dropped before they reach the sum.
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
