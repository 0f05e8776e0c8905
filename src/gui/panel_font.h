// The font of the two windows. In: a pixel height. Out: the nearest
// sans-serif face installed, Helvetica-like faces first (their widths are
// closest to the texts' boxes), DejaVu Sans as the fallback that is always
// there.
#pragma once

#include <QFont>

namespace isoshade {

QFont PanelFont(int pixelHeight);

}  // namespace isoshade
