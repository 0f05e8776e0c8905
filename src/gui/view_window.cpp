#include "gui/view_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QShortcut>

#include "gui/dropped_scene.h"
#include "gui/error_caption.h"
#include "gui/panel_font.h"
#include "gui/save_picture.h"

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

  Panel = new QWidget(this);
  Panel->setObjectName(QStringLiteral("Panel"));
  Panel->setGeometry(0, 0, 500, 500);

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

  auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
  QObject::connect(save, &QShortcut::activated, this, [this] { SavePictureAs(); });
}

void TDraw3D::SetPictureClientSize(int width, int height) {
  StatusLine->setGeometry(0, height, width, kStatusLineHeight);
  StatusDetail->setGeometry(width / 3, height, width - width / 3, kStatusLineHeight);
  resize(width, height + kStatusLineHeight);
}

void TDraw3D::RepaintPicture() { Image->repaint(); }

void TDraw3D::ShowStatus(const QString& text) {
  StatusLine->setText(text);
  StatusDetail->clear();
}

void TDraw3D::ShowStatusDetail(const QString& text) { StatusDetail->setText(text); }

void TDraw3D::SavePictureAs() {
  const QString path = dialogs_.ChoosePictureFile(this, QStringLiteral("isoshade.png"));
  if (path.isEmpty()) return;
  const QString failure = SavePicturePng(context_.Images.Image, path);
  if (!failure.isEmpty()) {
    dialogs_.ShowError(
        this, QString::fromUtf8(kErrorCaption.data(), static_cast<qsizetype>(kErrorCaption.size())),
        failure);
  }
}

void TDraw3D::closeEvent(QCloseEvent* event) {
  event->accept();
  if (closeHandler_) closeHandler_();
}

void TDraw3D::dragEnterEvent(QDragEnterEvent* event) {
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
