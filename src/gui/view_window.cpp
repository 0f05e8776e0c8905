#include "gui/view_window.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeySequence>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <algorithm>

#include "gui/copy_to_rgb32.h"
#include "gui/dropped_scene.h"
#include "gui/error_caption.h"
#include "gui/panel_font.h"
#include "gui/qt_text.h"
#include "gui/save_picture.h"
#include "gui/window_places.h"

namespace isoshade {

namespace {

constexpr int kStatusLineHeight = 18;

}  // namespace

TDraw3D::TDraw3D(EngineContext& context, UserDialogs& dialogs)
    : QWidget(nullptr), context_(context), dialogs_(dialogs) {
  setObjectName(QStringLiteral("Draw3D"));
  setWindowTitle(QStringLiteral("3-D View Window "));
  setFont(PanelFont(10));
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, Qt::white);
  setPalette(background);
  move(311, 91);
  resize(500, 500);

  // The panel lives in a frameless scroll area at the window's top left, so
  // a picture larger than the window can be scrolled.
  Scroll = new QScrollArea(this);
  Scroll->setObjectName(QStringLiteral("Scroll"));
  Scroll->setFrameShape(QFrame::NoFrame);
  Scroll->setWidgetResizable(false);
  // The keys are the window's (the arrows turn the surface): the scroll
  // area takes no focus, or it would scroll by them instead.
  Scroll->setFocusPolicy(Qt::NoFocus);
  Scroll->setGeometry(0, 0, 500, 500);
  Panel = new QWidget();
  Panel->setObjectName(QStringLiteral("Panel"));
  Panel->setGeometry(0, 0, 500, 500);
  Scroll->setWidget(Panel);
  handResizeEnd_.setSingleShot(true);
  handResizeEnd_.setInterval(250);
  QObject::connect(&handResizeEnd_, &QTimer::timeout, this, [this] { EndHandResize(); });

  Image = new PictureView(context_.Images.Image, Panel);
  Image->setObjectName(QStringLiteral("Image"));
  Image->setGeometry(1, 1, 498, 498);

  StatusLine = new QLabel(this);
  StatusLine->setObjectName(QStringLiteral("StatusLine"));
  StatusLine->setIndent(4);
  StatusDetail = new QLabel(this);
  StatusDetail->setObjectName(QStringLiteral("StatusDetail"));
  StatusDetail->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  StatusDetail->setIndent(4);

  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setToolTip(QStringLiteral("Stop drawing this picture (Esc)"));
  CancelButton->setFocusPolicy(Qt::NoFocus);  // the window's keys stay the window's
  CancelButton->hide();
  QObject::connect(CancelButton, &QPushButton::clicked, this, [this] {
    if (cancelHandler_) cancelHandler_();
  });

  auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
  QObject::connect(save, &QShortcut::activated, this, [this] { SavePictureAs(); });
  auto* copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), this);
  QObject::connect(copy, &QShortcut::activated, this, [this] { CopyPicture(); });
}

void TDraw3D::CopyPicture() {
  // The whole picture as drawn, also what scroll bars hide.
  const Bitmap24& picture = context_.Images.Image;
  QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
  CopyToRgb32(picture, image.rect(), image);
  QGuiApplication::clipboard()->setImage(image);
  ShowStatus(QStringLiteral("picture copied (%1 \u00d7 %2 pixels)")
                 .arg(picture.Width())
                 .arg(picture.Height()));
}

void TDraw3D::SetPictureClientSize(int width, int height) {
  // Covers resize events that arrive inside resize(). One that the window manager sends later gets
  // past the flag and is caught by the size comparison in EndHandResize.
  sizingPicture_ = true;
  pictureClientSize_ = QSize(width, height);
  resize(width, height + kStatusLineHeight);
  // Called here as well because a hidden window gets no resize event until it is shown, and an
  // unchanged size brings none.
  PlaceChildren();
  sizingPicture_ = false;
}

void TDraw3D::SetPictureSize(int width, int height) {
  Panel->resize(width, height);
  Image->setGeometry(0, 0, width, height);
  // As much of the picture as the screen holds; scroll bars show the rest.
  int shownWidth = width;
  int shownHeight = height;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect room = screen->availableGeometry();
    shownWidth = std::min(width, std::max(200, room.width() - 40));
    shownHeight = std::min(height, std::max(200, room.height() - 80 - kStatusLineHeight));
  }
  SetPictureClientSize(shownWidth, shownHeight);
  KeepBesidePanel();
}

void TDraw3D::KeepBesidePanel() {
  // A window manager moves a window larger than the screen into it (to its
  // left edge, say); once the picture is smaller again the view window
  // goes back beside the panel, as at start, rather than stay under it.
  if (beside_ == nullptr || !beside_->isVisible()) return;
  const QRect panelFrame = beside_->frameGeometry();
  if (!frameGeometry().intersects(panelFrame)) return;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QSize viewFrame = size() + QSize(2 * kFrameAllowance, kFrameAllowance + kCaptionAllowance);
  move(PlaceWindowsAtStart(QRect(beside_->pos(), panelFrame.size()), viewFrame,
                           screen->availableGeometry())
           .View);
}

void TDraw3D::PlaceChildren() {
  if (Scroll == nullptr || StatusLine == nullptr || StatusDetail == nullptr ||
      CancelButton == nullptr) {
    return;  // still being built
  }
  const int pictureHeight = std::max(0, height() - kStatusLineHeight);
  Scroll->setGeometry(0, 0, width(), pictureHeight);
  StatusLine->setGeometry(0, pictureHeight, width(), kStatusLineHeight);
  StatusDetail->setGeometry(width() / 3, pictureHeight, width() - width() / 3, kStatusLineHeight);
  FitStatusDetail();
}

void TDraw3D::ShowCancel(bool shown) {
  CancelButton->setVisible(shown);
  PlaceChildren();
}

void TDraw3D::FitStatusDetail() {
  // Cancel, while it is shown, stands right after the status text, where
  // it is seen also when the window is wider than the screen. The detail
  // takes the room left on the right; what does not fit is elided in the
  // middle (the counts at its start and the rate at its end stay), and the
  // tooltip shows it whole.
  const QFontMetrics metrics(StatusDetail->font());
  const int statusWidth = QFontMetrics(StatusLine->font()).horizontalAdvance(StatusLine->text());
  int left = statusWidth + 3 * StatusLine->indent() + 8;
  if (CancelButton->isVisible()) {
    const int cancelWidth = CancelButton->sizeHint().width();
    CancelButton->setGeometry(left, StatusLine->y(), cancelWidth, kStatusLineHeight);
    left += cancelWidth;
  }
  const int room = std::max(0, width() - left);
  StatusDetail->setGeometry(width() - room, StatusDetail->y(), room, kStatusLineHeight);
  const int textRoom = std::max(0, room - 2 * StatusDetail->indent() - 2);
  const QString shown = metrics.horizontalAdvance(statusDetail_) <= textRoom
                            ? statusDetail_
                            : metrics.elidedText(statusDetail_, Qt::ElideMiddle, textRoom);
  StatusDetail->setText(shown);
  StatusDetail->setToolTip(shown == statusDetail_ ? QString() : statusDetail_);
}

void TDraw3D::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceChildren();
  // Only the user's own resizing sets the picture's size, once it stops.
  if (!sizingPicture_ && event->spontaneous() && isVisible()) handResizeEnd_.start();
}

void TDraw3D::EndHandResize() {
  handResizeEnd_.stop();
  if (Scroll->size() == pictureClientSize_) return;
  // Stored before the handler runs, so a second call at the same size reports nothing.
  pictureClientSize_ = Scroll->size();
  if (pictureSizeHandler_) pictureSizeHandler_(Scroll->width(), Scroll->height());
}

void TDraw3D::RepaintPicture() { Image->repaint(); }

void TDraw3D::ShowStatus(const QString& text) {
  StatusLine->setText(text);
  statusDetail_.clear();
  FitStatusDetail();
}

void TDraw3D::ShowStatusDetail(const QString& text) {
  statusDetail_ = text;
  FitStatusDetail();
}

void TDraw3D::SavePictureAs() {
  const QString path = dialogs_.ChoosePictureFile(this, QStringLiteral("isoshade.png"));
  // An empty path means the dialog was cancelled; testing it first keeps the question about
  // replacing from following a cancel.
  if (path.isEmpty() || !MayReplace(dialogs_, this, path)) return;
  const QString failure = SavePicturePng(context_.Images.Image, path);
  if (!failure.isEmpty()) {
    dialogs_.ShowError(this, ToQString(kErrorCaption), failure, QString());
  }
}

void TDraw3D::closeEvent(QCloseEvent* event) {
  event->accept();
  if (closeHandler_) closeHandler_();
}

void TDraw3D::dragEnterEvent(QDragEnterEvent* event) {
  // Without acceptance here Qt delivers no drop, so other files, or a window with no handler yet,
  // refuse the drag.
  if (dropHandler_ && !DroppedSceneFile(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
  }
}

void TDraw3D::dropEvent(QDropEvent* event) {
  const QString path = DroppedSceneFile(event->mimeData());
  if (path.isEmpty() || !dropHandler_) return;
  event->acceptProposedAction();
  dropHandler_(path);
}

}  // namespace isoshade
