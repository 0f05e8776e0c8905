// Where the gallery's scene files are: beside an installed program in
// ../share/isoshade/gallery, else the gallery of the source tree the
// program was built from. Empty when neither exists.
#pragma once

#include <QString>

namespace isoshade {

QString GalleryFolder();

}  // namespace isoshade
