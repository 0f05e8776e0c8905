// isoshade: the desktop program. The control panel opens with the view
// window; closing the view window or pressing Exit ends the program. A scene
// file named on the command line (or by the desktop's "open with") is
// opened and drawn at once.
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/engine_context.h"
#include "gui/control_panel.h"
#include "gui/modal_dialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("isoshade"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Draws the implicit surface F(x,y,z)=0 as a shaded picture."));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("scene"),
                               QStringLiteral("a scene file (.toml) to open and draw"),
                               QStringLiteral("[scene]"));
  parser.process(app);  // --help prints and exits; an unknown option is named
  const QStringList arguments = parser.positionalArguments();
  if (arguments.size() > 1) {
    std::fputs("isoshade: give one scene file at the most\n", stderr);
    return 1;
  }

  // The view window is the main window: its closing ends the program, while
  // closing the control panel only hides the panel.
  QApplication::setQuitOnLastWindowClosed(false);

  // The engine context outlives both windows and every run; the grid alone
  // is 8 MB, so it lives on the heap.
  auto context = std::make_unique<isoshade::EngineContext>();
  isoshade::ModalDialogs dialogs;
  isoshade::TControl_Panel panel(*context, dialogs, [] { QCoreApplication::exit(0); });
  panel.show();
  if (!arguments.isEmpty()) {
    // Once the event loop runs, so that a message about the file has its
    // windows to stand over.
    const QString scene = arguments.front();
    QTimer::singleShot(0, &panel, [&panel, scene] { panel.LoadScene(scene); });
  }
  return QApplication::exec();
}
