#include <QApplication>

#include "platform/local_clock.h"
#include "platform/qt_serial_port.h"
#include "platform/qt_ui_services.h"
#include "ui/GSM.h"
#ifdef _WIN32
#include "platform/registry_port_source.h"
#else
#include "platform/system_port_source.h"
#endif

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  kr4::QtSerialPort port;
#ifdef _WIN32
  kr4::RegistryPortSource portSource;
#else
  kr4::SystemPortSource portSource;
#endif
  kr4::QtUiServices services;
  kr4::TMain main(kr4::TMain::Environment{port, portSource, services, &kr4::LocalClockNow});
  main.show();
  return QApplication::exec();
}
