/*
 * Builds the help page as a single HTML text and puts it in a window of its own. The formula part
 * is gathered from the app layer's language and message tables, while the part on the mouse and
 * the keys is fixed text written out below. The link that opens the first part points to an anchor
 * in the second, so the two work together only when joined into one document, which
 * CreateFormulaHelp does.
 */
#include "gui/formula_help.h"

#include <QDialog>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/formula_language.h"
#include "gui/qt_text.h"

namespace isoshade {

QString FormulaHelpHtml() {
  return QStringLiteral("<p><a href=\"#controls\">The mouse and the keys</a></p>\n") +
         ToQString(FormulaLanguageHtml()) + ToQString(MessagesTableHtml());
}

// Nothing here is derived from the code that handles the keys and the mouse, so a binding or step
// changed there has to be changed in these tables by hand. The raw string lets the attributes'
// quotes stand unescaped.
QString ControlsHelpHtml() {
  return QStringLiteral(R"(<h2><a name="controls"></a>The mouse and the keys</h2>
<h3>Mouse, in the view window's picture</h3>
<table border="1" cellpadding="3" cellspacing="0">
<tr><td>Left drag</td><td>turns the surface as if the pointer held it: Alfa follows the
horizontal motion, Beta the vertical, half a degree a pixel</td></tr>
<tr><td>Right drag</td><td>moves the light the same way</td></tr>
<tr><td>Wheel</td><td>zooms the 2-D window about the point under the pointer, 1.25 a
notch</td></tr>
<tr><td>Double click</td><td>back to the view (angles, light, 2-D window) of the last
Start</td></tr>
<tr><td>Right click</td><td>a menu: Show control panel, Save picture&hellip;, Reset
view</td></tr>
</table>
<p>A scene file dropped on either window is opened and drawn. A long Start shows its progress
in the status line, with Cancel beside it; a press on the picture or another Start (Enter)
stops it too, and the drag or the new Start goes on.</p>
<h3>Keys</h3>
<table border="1" cellpadding="3" cellspacing="0">
<tr><td>Enter</td><td>in a field of the control panel: Start</td></tr>
<tr><td>F1</td><td>this help, in either window</td></tr>
<tr><td>F2</td><td>shows the control panel again, in either window</td></tr>
<tr><td>Esc</td><td>cancels a Start that is drawing (as the view window's Cancel does),
otherwise stops Play and Turn</td></tr>
<tr><td>Home</td><td>in the view window: back to the view of the last Start</td></tr>
<tr><td>Arrows</td><td>in the view window: turn the surface 5 degrees a press; with Shift,
the light</td></tr>
<tr><td>+ and −</td><td>in the view window: zoom in and out about the middle, a notch a
press</td></tr>
<tr><td>Ctrl+S</td><td>in the view window: saves the picture as PNG; on the control
panel: saves the scene</td></tr>
<tr><td>Ctrl+C</td><td>in the view window: copies the picture to the clipboard</td></tr>
<tr><td>Ctrl+O</td><td>on the control panel: opens a scene file</td></tr>
<tr><td>Ctrl+E</td><td>on the control panel: Export mesh&hellip;</td></tr>
<tr><td>Ctrl+G</td><td>on the control panel: the Gallery menu</td></tr>
<tr><td>Ctrl+I</td><td>on the control panel: Scene&hellip;, about the scene in view</td></tr>
<tr><td>Ctrl+R</td><td>on the control panel: Record&hellip;</td></tr>
<tr><td>Ctrl+T</td><td>on the control panel: Turn, and again to stop it</td></tr>
<tr><td>Ctrl+1</td><td>on the control panel: Play K, and again to stop it</td></tr>
<tr><td>Ctrl+2</td><td>Play N</td></tr>
<tr><td>Ctrl+3</td><td>Play R</td></tr>
<tr><td>Ctrl+4</td><td>Play S</td></tr>
<tr><td>Ctrl+5</td><td>Play T</td></tr>
<tr><td>Alt+letter</td><td>the underlined letter of a picture option (Depth, Two-sided,
Exact, Back, Ambient, Size, Smooth), of Clip&hellip; and Look&hellip; (their windows of
fields: the clip region, the highlight, the second light, axes and box, the colour by a
function) or of a parameter (K, N, R, S, T)</td></tr>
<tr><td>Tab</td><td>the next field of the form</td></tr>
</table>)");
}

// Each call makes a new window. Closing it only hides it, since it is not set to delete itself on
// close, and it then lives until parent is destroyed; a caller that wants a single window has to
// keep the pointer.
QWidget* CreateFormulaHelp(QWidget* parent) {
  auto* window = new QDialog(parent);
  window->setObjectName(QStringLiteral("FormulaHelp"));
  window->setWindowTitle(QStringLiteral("Help: the formula language, the mouse and the keys"));
  // Not modal, so formulas can be typed while the help stays open beside them.
  window->setModal(false);
  auto* layout = new QVBoxLayout(window);
  auto* page = new QTextBrowser(window);
  page->setObjectName(QStringLiteral("FormulaHelpPage"));
  // Both parts go in with one setHtml, because the browser looks for the "#controls" anchor within
  // the document it is showing.
  page->setHtml(FormulaHelpHtml() + ControlsHelpHtml());
  layout->addWidget(page);
  window->resize(560, 640);
  return window;
}

}  // namespace isoshade
