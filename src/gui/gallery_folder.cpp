/*
 * Tries the installed folder first and the source tree second, asking the disk at each call.
 */
#include "gui/gallery_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace isoshade {

QString GalleryFolder() {
  const QString installed =
      QCoreApplication::applicationDirPath() + QStringLiteral("/../share/isoshade/gallery");
  // canonicalPath() resolves the ".." and would be empty for a missing folder, hence the test
  // before it.
  if (QDir(installed).exists()) return QDir(installed).canonicalPath();
#ifdef ISOSHADE_SOURCE_GALLERY
  const QString source = QStringLiteral(ISOSHADE_SOURCE_GALLERY);
  if (QDir(source).exists()) return source;
#endif
  return {};
}

}  // namespace isoshade
