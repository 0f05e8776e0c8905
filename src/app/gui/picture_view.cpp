#include "app/gui/picture_view.h"

#include <QPaintEvent>
#include <QPainter>

namespace isoshade {

PictureView::PictureView(const Bitmap24& bitmap, QWidget* parent)
    : QWidget(parent), bitmap_(bitmap) {
  // Every pixel under the widget is painted, so the toolkit need not clear
  // the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage PictureView::Picture() const {
  // Wrapping is cheap: the image refers to the bitmap's bytes, read-only.
  return QImage(bitmap_.Data(), bitmap_.Width(), bitmap_.Height(), bitmap_.Stride(),
                QImage::Format_BGR888);
}

void PictureView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect dirty = event->rect();
  const QImage picture = Picture();
  const QRect shown = dirty & picture.rect();
  if (!shown.isEmpty()) painter.drawImage(shown.topLeft(), picture, shown);
  // Beyond the bitmap (only if the widget is larger than the picture).
  const QRegion rest = QRegion(dirty) - QRegion(picture.rect());
  for (const QRect& r : rest) painter.fillRect(r, Qt::white);
}

}  // namespace isoshade
