#pragma once

#include <QComboBox>
#include <QFileInfo>
#include <QTest>
#include <memory>

#include "platform/serial/qt_serial_port.h"
#include "platform/serial/system_port_source.h"
#include "platform/host/local_clock.h"
#include "scripted_services.h"
#include "sim_process.h"
#include "ui/main_window/main_window.h"

namespace kr4::testing {

// The real serial port, keeping every frame the window writes, so a test can count resends
// on the wire.
class RecordingSerialPort : public QtSerialPort {
 public:
  void Write(const Bytes& bytes) override {
    written.push_back(bytes);
    QtSerialPort::Write(bytes);
  }
  std::vector<Bytes> written;
};

// The real main window on the real serial port, as ./run.sh starts it: it finds the
// simulator through the port registry and the operator picks it in the port list.
class ListedSimulatorWindow {
 public:
  explicit ListedSimulatorWindow(const SimProcess& sim) {
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFileInfo(sim.RegistryDirectory()).path().toUtf8());
    window = std::make_unique<MainWindow>(MainWindow::Environment{port, ports, services, &LocalClockNow});
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    auto* combo = window->findChild<QComboBox*>("ComCombo");
    listedAt = combo->findText(sim.PortPath());
    if (listedAt >= 0) {
      combo->setCurrentIndex(listedAt);
      emit combo->activated(listedAt);
    }
  }

  // "POŁĄCZ", then waits for the login to be accepted.
  bool Login() {
    QTest::mouseClick(window->findChild<QWidget*>("Button_polacz"), Qt::LeftButton);
    return QTest::qWaitFor([this] { return window->session().LoggedIn(); }, 10000);
  }

  RecordingSerialPort port;
  SystemPortSource ports;
  ScriptedServices services;
  std::unique_ptr<MainWindow> window;
  int listedAt = -1;  // the simulator's entry in the port list
};

}  // namespace kr4::testing
