// The help page's mouse and keys against the two real windows: the table of
// keys names every shortcut they have and no key they lack, and F1 in the
// view window shows that part of the page.
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QShortcut>
#include <QTextBrowser>
#include <QtTest>

#include "gui/formula_help.h"
#include "gui/view_window.h"
#include "panel_fixture.h"

namespace isoshade {

namespace {

// The first column of the help's table of keys.
QSet<QString> KeysInTheHelp() {
  const QString html = ControlsHelpHtml();
  const qsizetype keys = html.indexOf(QStringLiteral("<h3>Keys</h3>"));
  QSet<QString> names;
  const QRegularExpression row(QStringLiteral("<tr><td>([^<]+)</td>"));
  for (const QRegularExpressionMatch& match : row.globalMatch(html.mid(keys))) {
    names.insert(match.captured(1));
  }
  return names;
}

QSet<QString> ShortcutsOf(const QWidget& window) {
  QSet<QString> names;
  for (const QShortcut* shortcut : window.findChildren<QShortcut*>()) {
    names.insert(shortcut->key().toString(QKeySequence::PortableText));
  }
  return names;
}

}  // namespace

class HelpTest : public QObject {
  Q_OBJECT

  PanelFixture f_;

 private slots:
  void init() { f_.Open(); }
  void cleanup() { f_.Close(); }

  void theTableOfKeysIsTheWindowsKeys() {
    const QSet<QString> inTheHelp = KeysInTheHelp();
    QSet<QString> real = ShortcutsOf(*f_.panel) + ShortcutsOf(*f_.panel->Draw3D);
    QVERIFY2(real.size() >= 5, qPrintable(QStringList(real.values()).join(u' ')));
    // Keys that are no shortcut objects: the form's Enter, Tab and
    // mnemonics, and Home, the arrows and + and -, which the view window's
    // picture handles itself.
    real += QSet<QString>{QStringLiteral("Enter"),      QStringLiteral("Tab"),
                          QStringLiteral("Alt+letter"), QStringLiteral("Home"),
                          QStringLiteral("Arrows"),     QString::fromUtf8("+ and \u2212")};
    for (const QString& key : real) QVERIFY2(inTheHelp.contains(key), qPrintable(key));
    for (const QString& key : inTheHelp) QVERIFY2(real.contains(key), qPrintable(key));
  }

  void f1InTheViewWindowShowsTheMouseAndTheKeys() {
    f_.panel->Draw3D->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f_.panel->Draw3D, kDeadlineMs));
    QTest::keyClick(f_.panel->Draw3D, Qt::Key_F1);
    QVERIFY(f_.panel->FormulaHelp != nullptr);
    QVERIFY(f_.panel->FormulaHelp->isVisible());
    auto* page = f_.panel->FormulaHelp->findChild<QTextBrowser*>();
    QVERIFY(page != nullptr);
    const QString text = page->toPlainText();
    for (const char* part : {"The formula language", "The mouse and the keys", "Left drag",
                             "Right drag", "Wheel", "Double click", "Ctrl+E", "Esc"}) {
      QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    }
    // The link at the top leads to the mouse and the keys.
    page->scrollToAnchor(QStringLiteral("controls"));
    QVERIFY(page->verticalScrollBar()->value() > 0);
  }
};

}  // namespace isoshade

QTEST_MAIN(isoshade::HelpTest)
#include "help_test.moc"
