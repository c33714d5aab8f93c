/*
 * Starts the program: it reads the command line, sets up Qt, and creates the serial port, port
 * source and services that the main window works with. Help, version and a refused command line
 * are answered on the console and end the program before Qt starts. The platform decides which
 * port classes are built in; the window receives them the same way in both cases.
 */
#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QTranslator>
#include <cstdio>

#include "platform/services/qt_ui_services.h"
#include "platform/system/command_line.h"
#include "platform/host/console_text.h"
#include "platform/host/local_clock.h"
#include "platform/host/no_core_dumps.h"
#include "platform/system/qt_translation.h"
#include "ui/main_window/main_window.h"
#ifdef _WIN32
#include "platform/serial/registry_port_source.h"
#include "platform/serial/windows_serial_port.h"
#else
#include "platform/serial/qt_serial_port.h"
#include "platform/serial/system_port_source.h"
#endif

namespace {

// Every size of the icon built into the program (scripts/draw-icon.sh drew them).
QIcon ApplicationIcon() {
  QIcon icon;
  QDirIterator pictures(QStringLiteral(":/icons"));
  while (pictures.hasNext()) {
    // Each picture is added to the same icon, and Qt picks the size that suits the place where it
    // is shown.
    icon.addFile(pictures.next());
  }
  return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Comes first, so that it already applies while the arguments are parsed and during all that
  // follows.
  kr4::ForbidCoreDumps();
  // Before the application, which cannot be made without a display.
  const kr4::CommandLine commandLine = kr4::ParseCommandLine(kr4::ArgumentsOf(argc, argv));
  switch (commandLine.action) {
    case kr4::CommandLine::Action::kShowHelp:
    case kr4::CommandLine::Action::kShowVersion:
      kr4::Print(stdout, commandLine.text);
      return 0;
    case kr4::CommandLine::Action::kRefuse:
      kr4::Print(stderr, commandLine.text);
      return kr4::kCommandLineRefused;
    case kr4::CommandLine::Action::kRun:
      break;
  }

  QApplication application(argc, argv);
  QApplication::setWindowIcon(ApplicationIcon());
  // Wayland finds the windows' icon and menu entry by the desktop file's name.
  QGuiApplication::setDesktopFileName(QStringLiteral("kr4-configurator"));
  // Qt does not take ownership of an installed translator, so it lives in main until the event
  // loop has ended.
  QTranslator qtTranslation;
  if (!kr4::InstallQtPolishTranslation(qtTranslation)) {
    kr4::Print(stderr,
               QStringLiteral("Nie znaleziono polskiego tłumaczenia Qt (pakiet qt6-translations-l10n): "
                              "okna dialogowe Qt będą po angielsku.\n"));
  }

#ifdef _WIN32
  kr4::WindowsSerialPort port;
  kr4::RegistryPortSource portSource;
#else
  kr4::QtSerialPort port;
  kr4::SystemPortSource portSource;
#endif
  kr4::QtUiServices services;
  // Declared after the port, the source and the services, so it is destroyed before the objects it
  // was given.
  kr4::MainWindow main(kr4::MainWindow::Environment{port, portSource, services, &kr4::LocalClockNow});
  main.show();
  if (commandLine.port) {
    main.session().ports().ChooseStartPort(*commandLine.port);
  }
  return QApplication::exec();
}
