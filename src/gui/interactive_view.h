// Exploring by hand: drags in the view window turn the surface or the
// light, the wheel zooms, the parameters' sliders and Play buttons and Turn
// change the picture while the user watches, Home returns to the view of
// the last Start, and a right click opens the window's menu. In: the
// control panel (its fields are the only state; every picture is what Start
// would draw from them) and the engine context. Out: field texts, and
// pictures drawn by a FrameWorker and shown whole in the view window.
#pragma once

#include <QMenu>
#include <QObject>
#include <QPoint>
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>

#include "app/engine_context.h"
#include "app/explorer.h"
#include "app/frame_log.h"
#include "app/frame_worker.h"
#include "app/panel_fields.h"
#include "app/start_pipeline.h"
#include "gui/user_dialogs.h"
#include "view/draw_shaded_surface_banded.h"

namespace isoshade {

class TControl_Panel;

class InteractiveView final : public QObject {
 public:
  InteractiveView(TControl_Panel& panel, EngineContext& context, UserDialogs& dialogs);
  ~InteractiveView() override;

  // Start is about to run: the animation stops and no picture of the
  // mouse or the animation that is still coming will be shown.
  void StartBegins();
  // Start has ended with these options after drawing for milliseconds.
  void StartEnded(const PictureOptions& options, const StartResult& result, double milliseconds);
  // What the status line adds after the last Start (PictureStatusDetail).
  QString StartDetail() const { return startDetail_; }

  // Draws the picture of the fields and the picture options on the worker
  // and shows it when complete; options that do not read are reported in
  // the status line and nothing is drawn. kind: what asks, for the log.
  void RequestFrame(FrameKind kind);
  // Home: the view angles, light and 2-D window of the last Start.
  void ResetView();
  // Copy link (the window's menu): the panel's scene as a page address's
  // fragment (SceneLink) on the clipboard; the status line says so.
  void CopySceneLink();
  // Plays parameter p (0..4, K N R S T) over its range and back; -1: Turn.
  void Play(int parameter);
  void StopPlaying();
  // Esc: a Start drawing now is cancelled, otherwise the animation stops.
  void Escape();
  bool Playing() const { return playing_ != kNotPlaying; }
  // Brings the control panel back (F2 or the window's menu).
  void ShowControlPanel();

  // Frames shown since the window opened, and whether none is in flight.
  int FramesShown() const { return framesShown_; }
  bool Idle() const { return worker_->Idle(); }
  void WaitIdle() const { worker_->WaitIdle(); }
  // The view window's menu, once it has been opened.
  QMenu* ContextMenu() const { return menu_; }

  // Makes the parameters the formula does not use inactive.
  void UpdateParameterUse();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static constexpr int kNotPlaying = -2;
  static constexpr int kTurning = -1;

  void OnFrameReady();
  void OnSlider(int parameter, int position);
  void OnParameterEdited(int parameter);
  void OnColorChosen();
  // A picture option was ticked, chosen or typed (Enter or leaving the
  // field): the kept surface is drawn with the options when they read
  // otherwise than those last asked for.
  void OnPictureOptionChanged();
  void AdvanceAnimation();
  void Zoom(QPoint at, int notches);
  // An arrow key: the surface (or, with Shift, the light) turned as by a
  // drag of dx, dy pixels.
  void TurnByKey(DragKind kind, int dx, int dy);
  // A gesture's outcome: its fault shown, or the fields it changed shown
  // and the frame of `kind` asked for.
  void Drawn(const GestureFault& fault, FrameKind kind);
  void BeginDrag(QPoint at, DragKind kind);
  void MoveDrag(QPoint at);
  void OpenMenu(QPoint globalAt);
  void ShowFieldMessage(std::string_view message, const QString& field);
  // A gesture's fault in the status line: the message and the field's name.
  void ShowFault(const GestureFault& fault);
  bool Busy() const;

  TControl_Panel& panel_;
  EngineContext& context_;
  UserDialogs& dialogs_;

  QString startDetail_;

  // What is on screen: a surface (of this colour), from which generation.
  bool hasPicture_ = false;
  Rgb shownColor_;
  PictureOptions askedOptions_;  // of the last Start or frame asked for
  std::uint64_t shownGeneration_ = 0;
  int framesShown_ = 0;

  // Where the drag in progress was pressed.
  QPoint pressAt_;
  int wheelRemainder_ = 0;

  // The animation: which, where and which way, and the times of recent frames.
  int playing_ = kNotPlaying;
  PlayPosition play_;
  std::deque<std::chrono::steady_clock::time_point> frameTimes_;

  QMenu* menu_ = nullptr;
  // Writes a line per picture shown when ISOSHADE_FRAME_LOG names a file.
  FrameLog log_;
  // Declared last, so destroyed first: its thread ends before anything it
  // reports to goes.
  std::unique_ptr<FrameWorker> worker_;
};

}  // namespace isoshade
