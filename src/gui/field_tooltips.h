// What each field of the control panel holds and in which unit, as its
// tooltip says.
#pragma once

#include <QString>

#include "app/panel_fields.h"
#include "app/picture_fields.h"

namespace isoshade {

QString FieldToolTip(PanelField field);

// The same for the picture options' text fields.
QString PictureFieldToolTip(PictureField field);

}  // namespace isoshade
