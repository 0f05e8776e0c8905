/*
 * Builds a font from an ordered family list; sizing in pixels, not points, keeps the height
 * independent of the font DPI.
 */
#include "gui/panel_font.h"

#include <QStringList>

namespace isoshade {

QFont PanelFont(int pixelHeight) {
  QFont font;
  font.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                    QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelHeight);
  return font;
}

}  // namespace isoshade
