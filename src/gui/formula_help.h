// The help page (F1, or Help on the control panel): the formula language
// (variables, numbers, operators and their precedence, functions, the
// traps, and what each message means), then the mouse and the keys.
#pragma once

#include <QString>

class QWidget;

namespace isoshade {

// The formula language's part of the page, as HTML.
QString FormulaHelpHtml();

// The mouse and the keys of the two windows, as HTML: a table of the mouse
// in the view window and a table of the keys, whose first column names
// each key as QKeySequence writes it ("Ctrl+S").
QString ControlsHelpHtml();

// A window of its own showing the whole page, with a link at its top to
// the mouse and the keys; owned by parent, shown by the caller.
QWidget* CreateFormulaHelp(QWidget* parent);

}  // namespace isoshade
