// A field whose text is wider than the field shows the whole text in its
// tooltip, under the field's own tip: a long formula, or a bound written
// by the mouse, is read without scrolling through the field.
#pragma once

class QLineEdit;

namespace isoshade {

// Takes the field's tooltip as it is now as its own tip and keeps the
// tooltip up to date as the text or the field's width changes.
void ShowWholeTextInToolTip(QLineEdit* edit);

}  // namespace isoshade
