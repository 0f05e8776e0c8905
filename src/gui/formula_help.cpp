#include "gui/formula_help.h"

#include <QDialog>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/message_meaning.h"
#include "gui/qt_text.h"

namespace isoshade {

QString FormulaHelpHtml() {
  return QStringLiteral(R"(<p><a href="#controls">The mouse and the keys</a></p>
<h2>The formula language</h2>
<p>The formula is the left side F of the equation F(x,y,z) = 0; isoshade draws the
surface where F changes sign. Example: <code>x^2+y^2+z^2-1</code> is the unit sphere.</p>
<h3>Variables</h3>
<p><code>x</code>, <code>y</code>, <code>z</code> are the point. <code>k</code>, <code>n</code>,
<code>r</code>, <code>s</code>, <code>t</code> are parameters. Letters may be upper or lower
case.</p>
<h3>Numbers</h3>
<p>Digits with <code>.</code> or <code>,</code> as the decimal point: <code>2.5</code>,
<code>2,5</code>. A point needs a digit on both sides (<code>0.5</code>, not <code>.5</code>).
There is no exponent form: write <code>0.001</code>, not <code>1e-3</code>. The constant
<code>pi</code>.</p>
<h3>Operators, tightest first</h3>
<ol>
<li>functions, applied to their parenthesised argument: <code>sin(x)^2</code> is (sin x)&sup2;</li>
<li><code>^</code>, grouped from the left: <code>2^3^2</code> is (2&sup3;)&sup2; = 64</li>
<li><code>*</code> and <code>/</code>, from the left: <code>x/y/z</code> is (x/y)/z</li>
<li>a sign at the start or after <code>(</code>: <code>-x^2</code> is &minus;(x&sup2;)</li>
<li><code>+</code> and <code>-</code>, from the left</li>
</ol>
<h3>Functions</h3>
<p><code>abs sin cos tan arctan arcsin arccos exp ln sqr sqrt fa</code>, each followed by
its argument in parentheses. <code>sqr</code> squares; <code>fa</code> is the factorial of a
whole number from 0 to 12. Angles are in radians.</p>
<h3>Traps</h3>
<ul>
<li>No spaces anywhere: <code>x + y</code> is refused.</li>
<li>A sign only at the start or right after <code>(</code>: write <code>x^(-2)</code>, not
<code>x^-2</code>, and <code>2*(-3)</code>, not <code>2*-3</code>.</li>
<li>Multiplication is always written: <code>2*x</code>, not <code>2x</code>.</li>
<li>A function needs its parentheses: <code>sin(x)</code>, not <code>sin x</code>.</li>
</ul>
<h3>Messages</h3>
<p>The messages are written as the engine words them; an error box adds what they mean and,
for a formula, marks the place where reading stopped (the field's cursor stands there
too).</p>)") +
         MessagesTableHtml();
}

QString MessagesTableHtml() {
  QString table = QStringLiteral(
      "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">\n"
      "<tr><th>Message</th><th>Meaning</th></tr>\n");
  for (const MessageMeaning& entry : kMessageMeanings) {
    table += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n")
                 .arg(ToQString(entry.Message).toHtmlEscaped(),
                      ToQString(entry.Meaning).toHtmlEscaped());
  }
  return table + QStringLiteral("</table>");
}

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
<p>A scene file dropped on either window is opened and drawn. The picture turns, moves and
zooms only while no Start is drawing.</p>
<h3>Keys</h3>
<table border="1" cellpadding="3" cellspacing="0">
<tr><td>Enter</td><td>in a field of the control panel: Start</td></tr>
<tr><td>F1</td><td>this help, in either window</td></tr>
<tr><td>F2</td><td>shows the control panel again, in either window</td></tr>
<tr><td>Esc</td><td>stops Play and Turn</td></tr>
<tr><td>Home</td><td>in the view window: back to the view of the last Start</td></tr>
<tr><td>Ctrl+S</td><td>in the view window: saves the picture as PNG; on the control
panel: saves the scene</td></tr>
<tr><td>Ctrl+O</td><td>on the control panel: opens a scene file</td></tr>
<tr><td>Ctrl+E</td><td>on the control panel: Export mesh&hellip;</td></tr>
<tr><td>Alt+letter</td><td>the underlined letter of a picture option (Depth, Two-sided,
Exact, Back, Ambient, Size, Smooth) or of a parameter (K, N, R, S, T)</td></tr>
<tr><td>Tab</td><td>the next field of the form</td></tr>
</table>)");
}

QWidget* CreateFormulaHelp(QWidget* parent) {
  auto* window = new QDialog(parent);
  window->setObjectName(QStringLiteral("FormulaHelp"));
  window->setWindowTitle(QStringLiteral("Help: the formula language, the mouse and the keys"));
  window->setModal(false);
  auto* layout = new QVBoxLayout(window);
  auto* page = new QTextBrowser(window);
  page->setObjectName(QStringLiteral("FormulaHelpPage"));
  page->setHtml(FormulaHelpHtml() + ControlsHelpHtml());
  layout->addWidget(page);
  window->resize(560, 640);
  return window;
}

}  // namespace isoshade
