// isoshade: the desktop program. The control panel opens with the view
// window; closing the view window or pressing Exit ends the program. A scene
// file named on the command line (or by the desktop's "open with") is
// opened and drawn at once.
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/engine_context.h"
#include "gui/control_panel.h"
#include "gui/modal_dialogs.h"

namespace {

void DescribeArguments(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QStringLiteral("Draws the implicit surface F(x,y,z)=0 as a shaded picture."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("scene"),
                               QStringLiteral("a scene file (.toml) to open and draw"),
                               QStringLiteral("[scene]"));
}

// Whether the arguments ask for the help or the version (up to a "--",
// after which every argument is a file name).
bool AsksForHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") return false;
    for (const char* option : {"-h", "-?", "--help", "--help-all", "-v", "--version"}) {
      if (argument == option) return true;
    }
  }
  return false;
}

// Whether no display is named for the windows: neither X11 nor Wayland
// nor a Qt platform. The GUI application would abort on start.
bool NoDisplayNamed() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return false;
  }
  return true;
}

// Without a display the arguments are still checked, so a mistyped option
// is named as it is with one, and the user learns why no window opens
// instead of meeting an abort. Returns the exit status.
int AnswerWithoutDisplay(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  DescribeArguments(parser);
  if (!parser.parse(arguments)) {
    std::fprintf(stderr, "isoshade: %s\n", qPrintable(parser.errorText()));
    return 1;
  }
  std::fputs(
      "isoshade: no display to open the windows on (DISPLAY is not set);\n"
      "isoshade-cli draws the same pictures without one (isoshade-cli render --help)\n",
      stderr);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("isoshade"));
  QCoreApplication::setApplicationVersion(QStringLiteral(ISOSHADE_VERSION));
  if (AsksForHelpOrVersion(argc, argv)) {
    // Answered without the GUI application, which needs a display: a
    // terminal without one still reads the help.
    QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    DescribeArguments(parser);
    parser.process(core);  // prints the help or the version and exits
    return 0;
  }
  if (NoDisplayNamed()) return AnswerWithoutDisplay(argc, argv);

  QApplication app(argc, argv);
  QCommandLineParser parser;
  DescribeArguments(parser);
  parser.process(app);  // an unknown option is named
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
