#include "gui/picture_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "gui/copy_to_rgb32.h"

namespace isoshade {

PictureView::PictureView(const Bitmap24& bitmap, QWidget* parent)
    : QWidget(parent), bitmap_(bitmap) {
  // Every pixel under the widget is painted, so the toolkit need not clear
  // the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect dirty = event->rect();
  const QRect picture(0, 0, bitmap_.Width(), bitmap_.Height());
  const QRect shown = dirty & picture;
  if (!shown.isEmpty()) {
    if (shown_.size() != picture.size()) shown_ = QImage(picture.size(), QImage::Format_RGB32);
    CopyToRgb32(bitmap_, shown, shown_);
    painter.drawImage(shown.topLeft(), shown_, shown);
  }
  // Beyond the bitmap (only if the widget is larger than the picture).
  const QRegion rest = QRegion(dirty) - QRegion(picture);
  for (const QRect& r : rest) painter.fillRect(r, Qt::white);
}

}  // namespace isoshade
