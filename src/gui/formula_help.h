// The page that explains the formula language (F1, or Help on the control
// panel): variables, numbers, operators and their precedence, functions,
// the traps, and what each message means.
#pragma once

#include <QString>

class QWidget;

namespace isoshade {

// The page's text, as HTML.
QString FormulaHelpHtml();

// A window of its own showing the page; owned by parent, shown by the caller.
QWidget* CreateFormulaHelp(QWidget* parent);

}  // namespace isoshade
