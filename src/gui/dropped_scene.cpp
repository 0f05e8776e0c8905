/*
 * Tests a drag's data step by step and answers an empty string at the first test that fails.
 */
#include "gui/dropped_scene.h"

#include <QList>
#include <QMimeData>
#include <QUrl>

namespace isoshade {

QString DroppedSceneFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  const QList<QUrl> urls = data->urls();
  // The size is tested first, as constFirst() needs a list that is not empty.
  if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return {};
  const QString path = urls.constFirst().toLocalFile();
  if (!path.endsWith(QStringLiteral(".toml"), Qt::CaseInsensitive)) return {};
  return path;
}

}  // namespace isoshade
