// Whether something dragged over a window is a scene file. In: the drag's
// data. Out: the local path of the one .toml file it carries, or an empty
// text (several files, a folder, a web address or anything else).
#pragma once

#include <QString>

class QMimeData;

namespace isoshade {

QString DroppedSceneFile(const QMimeData* data);

}  // namespace isoshade
