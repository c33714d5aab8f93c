#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "configuration_window.h"
#include "link/single_port_source.h"
#include "platform/local_clock.h"
#include "platform/qt_serial_port.h"
#include "scripted_services.h"
#include "sim_process.h"
#include "ui/GSM.h"

namespace kr4::testing {
namespace {

// A main window of its own on the real serial port, as the program starts one.
struct RealWindow {
  explicit RealWindow(const SimProcess& sim)
      : ports(sim.DeviceName().toStdString(), sim.PortPath().toStdString()),
        window(std::make_unique<TMain>(TMain::Environment{port, ports, services, &LocalClockNow})) {}

  void Login() {
    QTest::mouseClick(window->findChild<QWidget*>("Button_polacz"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->session().LoggedIn(); }, 10000))
        << services.BoxTexts().join(", ").toStdString();
  }

  QtSerialPort port;
  SinglePortSource ports;
  ScriptedServices services;
  std::unique_ptr<TMain> window;
};

TEST(ConfigurationEndToEnd, WrittenReadBackSavedAndLoadedTheConfigurationStaysTheSame) {
  SimProcess sim;
  ASSERT_TRUE(sim.Started());
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("kr4.kcf");

  std::map<std::string, std::string> written;
  {
    RealWindow writer(sim);
    FillEveryParameter(*writer.window);
    writer.Login();
    QTest::mouseClick(writer.window->findChild<QWidget*>("Icon_put"), Qt::LeftButton);
    EXPECT_TRUE(writer.services.boxes.empty()) << writer.services.BoxTexts().join(", ").toStdString();
    EXPECT_TRUE(writer.window->session().LoggedIn());
    written = ConfigurationOf(*writer.window);
  }

  RealWindow reader(sim);
  const auto fresh = ConfigurationOf(*reader.window);
  ASSERT_NE(fresh, written);
  reader.Login();
  QTest::mouseClick(reader.window->findChild<QWidget*>("Icon_get"), Qt::LeftButton);
  EXPECT_TRUE(reader.services.boxes.empty()) << reader.services.BoxTexts().join(", ").toStdString();
  EXPECT_EQ(ConfigurationOf(*reader.window), written);
  reader.services.AnswerFileDialog(path);
  reader.window->findChild<QAction*>("Zapis1")->trigger();

  RealWindow loader(sim);
  loader.services.AnswerFileDialog(path);
  loader.window->findChild<QAction*>("Odczyt1")->trigger();
  EXPECT_EQ(loader.services.BoxTexts(), QStringList{"Odczytano plik konfiguracji"});
  EXPECT_EQ(ConfigurationOf(*loader.window), written);
}

}  // namespace
}  // namespace kr4::testing
