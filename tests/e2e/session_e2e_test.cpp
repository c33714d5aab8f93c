#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "platform/local_clock.h"
#include "platform/qt_serial_port.h"
#include "platform/system_port_source.h"
#include "scripted_services.h"
#include "sim_process.h"
#include "ui/GSM.h"

namespace kr4::testing {
namespace {

// What ./run.sh starts: kr4-sim on a pseudo-terminal and the real main window on the
// real serial port, finding the simulator through the port registry.
TEST(SessionEndToEnd, TheSimulatorIsListedAndALoginFillsTheLiveStatus) {
  SimProcess sim;
  ASSERT_TRUE(sim.Started());
  const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QFileInfo(sim.RegistryDirectory()).path().toUtf8());

  QtSerialPort port;
  SystemPortSource ports;
  ScriptedServices services;
  TMain window(TMain::Environment{port, ports, services, &LocalClockNow});
  qputenv("XDG_RUNTIME_DIR", oldRuntime);

  auto* combo = window.findChild<QComboBox*>("ComCombo");
  const int index = combo->findText(sim.PortPath());
  ASSERT_GE(index, 0) << "the simulator's port is not listed";
  combo->setCurrentIndex(index);
  emit combo->activated(index);
  QTest::mouseClick(window.findChild<QWidget*>("Button_polacz"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.link().LoggedIn(); }, 10000)) << services.BoxTexts().join(", ").toStdString();
  auto* temperature = window.findChild<QLineEdit*>("Temp");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !temperature->text().isEmpty(); }, 5000));
  EXPECT_TRUE(window.findChild<QLineEdit*>("AC230")->text().endsWith("V"));
  EXPECT_TRUE(services.boxes.empty());
}

}  // namespace
}  // namespace kr4::testing
