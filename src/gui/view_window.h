// The view window Draw3D: the 500 x 500 picture the Start command draws and
// a status line under it. In: the engine context (owned by the program) and
// the dialogs. Out: the picture on screen, Ctrl+S saving it as PNG, and a
// notice when the user closes the window.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/engine_context.h"
#include "gui/picture_view.h"
#include "gui/user_dialogs.h"

namespace isoshade {

class TDraw3D final : public QWidget {
 public:
  // The window as it is stored: caption "3-D View Window ", white, at
  // (311, 91), the panel and the picture filling it. The control panel's
  // SetDraw3D then places, sizes and captions it.
  TDraw3D(EngineContext& context, UserDialogs& dialogs);

  // Sets the client area around the picture: width x height for the
  // picture, plus the status line under it.
  void SetPictureClientSize(int width, int height);

  // Paints the picture on screen now, before returning.
  void RepaintPicture();

  // The text under the picture (run figures); the caption is the panel's
  // (the scene in view).
  void ShowStatus(const QString& text);
  // The rest of the line, at its right: the triangles left out, the frame
  // rate. Emptied by ShowStatus.
  void ShowStatusDetail(const QString& text);

  // Ctrl+C: the picture on the clipboard, whole; the status line says so.
  void CopyPicture();
  // Ctrl+S: asks for a file name (and, for an existing file, whether to
  // replace it) and saves the picture there as PNG; a failure is shown in an
  // error box.
  void SavePictureAs();

  // Called when the user closes the window (the program then ends).
  void SetCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

  // Called with the path of a scene file dropped on the window (drops are
  // taken once the window accepts them).
  void SetDropHandler(std::function<void(const QString&)> handler) {
    dropHandler_ = std::move(handler);
  }
  // A picture of width x height: the picture area takes that size, the
  // window as much of it as the screen has room for, with scroll bars for
  // the rest. Not a resize by hand.
  void SetPictureSize(int width, int height);

  // Called with the picture area's new size when the user has resized the
  // window by hand and stopped (a quarter second without a further resize).
  void SetPictureSizeHandler(std::function<void(int, int)> handler) {
    pictureSizeHandler_ = std::move(handler);
  }
  // The end of a resize by hand: reports the picture area's size now,
  // unless it is the size last set (a window manager answering our own
  // resize, or a picture the screen cannot hold whole, is no hand resize).
  void EndHandResize();

  // Holds Panel, with scroll bars when the picture is larger than the window.
  QScrollArea* Scroll = nullptr;

  // Controls, named as on the form. MemoryImage has no control: the hidden
  // work image lives in the engine context and is never shown.
  QWidget* Panel;
  PictureView* Image;
  QLabel* StatusLine = nullptr;
  QLabel* StatusDetail = nullptr;
  // At the status line's right end while a long picture is drawn: stops
  // it (as Esc does). Hidden otherwise.
  QPushButton* CancelButton = nullptr;
  void ShowCancel(bool shown);
  void SetCancelHandler(std::function<void()> handler) { cancelHandler_ = std::move(handler); }
  // The window the view window stands beside (the control panel): a
  // picture resized smaller puts it back there when it overlaps it.
  void StandBeside(QWidget* panel) { beside_ = panel; }
  // The detail as given, whole (the label may show it elided).
  const QString& StatusDetailText() const { return statusDetail_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceChildren();
  void FitStatusDetail();
  void KeepBesidePanel();

  QWidget* beside_ = nullptr;
  QString statusDetail_;
  EngineContext& context_;
  UserDialogs& dialogs_;
  std::function<void()> closeHandler_;
  std::function<void(const QString&)> dropHandler_;
  std::function<void(int, int)> pictureSizeHandler_;
  std::function<void()> cancelHandler_;
  QTimer handResizeEnd_;
  bool sizingPicture_ = false;
  QSize pictureClientSize_;  // the picture area as last set, not by hand
};

}  // namespace isoshade
