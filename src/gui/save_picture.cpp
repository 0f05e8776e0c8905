/*
 * Encodes a bitmap as PNG through QSaveFile, turning a failure to open, encode or commit into a
 * message.
 */
#include "gui/save_picture.h"

#include <QImage>
#include <QSaveFile>

namespace isoshade {

QString SavePicturePng(const Bitmap24& bitmap, const QString& path) {
  // Wraps the bitmap's own memory without copying, so bitmap must outlive picture.
  const QImage picture(bitmap.Data(), bitmap.Width(), bitmap.Height(), bitmap.Stride(),
                       QImage::Format_BGR888);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return QStringLiteral("Cannot save the picture to %1: %2").arg(path, file.errorString());
  }
  if (!picture.save(&file, "PNG")) {
    // Encoding can fail without a file error, so a fixed reason stands in then.
    const QString reason = file.error() != QFileDevice::NoError
                               ? file.errorString()
                               : QStringLiteral("PNG encoding failed");
    file.cancelWriting();
    return QStringLiteral("Cannot save the picture to %1: %2").arg(path, reason);
  }
  if (!file.commit()) {
    return QStringLiteral("Cannot save the picture to %1: %2").arg(path, file.errorString());
  }
  return {};
}

}  // namespace isoshade
