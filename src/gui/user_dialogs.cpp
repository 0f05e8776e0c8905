/*
 * Asks about replacing only when the output place is taken; otherwise the answer is true without a
 * dialog.
 */
#include "gui/user_dialogs.h"

#include "app/output_place.h"

namespace isoshade {

bool MayReplace(UserDialogs& dialogs, QWidget* parent, const QString& path) {
  return CheckOutputPlace(path.toStdString()) != OutputPlace::Taken ||
         dialogs.ConfirmReplace(parent, path);
}

}  // namespace isoshade
