#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QTranslator>
#include <cstdio>

#include "platform/services/qt_ui_services.h"
#include "platform/system/command_line.h"
#include "platform/system/local_clock.h"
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
    icon.addFile(pictures.next());
  }
  return icon;
}

void Print(std::FILE* stream, const QString& text) { std::fputs(text.toUtf8().constData(), stream); }

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setWindowIcon(ApplicationIcon());
  // Wayland finds the windows' icon and menu entry by the desktop file's name.
  QGuiApplication::setDesktopFileName(QStringLiteral("kr4-configurator"));
  QTranslator qtTranslation;
  if (!kr4::InstallQtPolishTranslation(qtTranslation)) {
    Print(stderr, QStringLiteral("Nie znaleziono polskiego tłumaczenia Qt (pakiet qt6-translations-l10n): "
                                 "okna dialogowe Qt będą po angielsku.\n"));
  }

  const kr4::CommandLine commandLine = kr4::ParseCommandLine(QApplication::arguments());
  switch (commandLine.action) {
    case kr4::CommandLine::Action::kShowHelp:
    case kr4::CommandLine::Action::kShowVersion:
      Print(stdout, commandLine.text);
      return 0;
    case kr4::CommandLine::Action::kRefuse:
      Print(stderr, commandLine.text);
      return kr4::kCommandLineRefused;
    case kr4::CommandLine::Action::kRun:
      break;
  }

#ifdef _WIN32
  kr4::WindowsSerialPort port;
  kr4::RegistryPortSource portSource;
#else
  kr4::QtSerialPort port;
  kr4::SystemPortSource portSource;
#endif
  kr4::QtUiServices services;
  kr4::MainWindow main(kr4::MainWindow::Environment{port, portSource, services, &kr4::LocalClockNow});
  main.show();
  if (commandLine.port) {
    main.session().ports().ChooseStartPort(*commandLine.port);
  }
  return QApplication::exec();
}
