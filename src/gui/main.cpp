// isoshade: the desktop program. The control panel opens with the view
// window; closing the view window or pressing Exit ends the program.
#include <QApplication>
#include <memory>

#include "app/engine_context.h"
#include "gui/control_panel.h"
#include "gui/modal_dialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("isoshade"));
  // The view window is the main window: its closing ends the program, while
  // closing the control panel only hides the panel.
  QApplication::setQuitOnLastWindowClosed(false);

  // The engine context outlives both windows and every run; the grid alone
  // is 8 MB, so it lives on the heap.
  auto context = std::make_unique<isoshade::EngineContext>();
  isoshade::ModalDialogs dialogs;
  isoshade::TControl_Panel panel(*context, dialogs, [] { QCoreApplication::exit(0); });
  panel.show();
  return QApplication::exec();
}
