/*
 * Drives real main windows against a simulator process over a real serial port, with message boxes
 * and file dialogs answered by scripted services. The first test carries one configuration through
 * write, read-back, save and load, using a new window at each stage so that nothing can survive
 * merely in a widget. The second makes the simulator store one value wrongly and checks the report
 * and the field colours. In both, login has to succeed before a transfer button is clicked.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "configuration_window.h"
#include "link/single_port_source.h"
#include "platform/serial/qt_serial_port.h"
#include "platform/host/local_clock.h"
#include "platform/widgets/background_colour.h"
#include "scripted_services.h"
#include "sim_process.h"
#include "ui/main_window/main_window.h"

namespace kr4::testing {
namespace {

// A main window of its own on the real serial port, as the program starts one.
struct RealWindow {
  // The window is built from the port, the port source and the services, so it is declared after
  // them: members are constructed in declaration order and destroyed in reverse, which makes the
  // window go first.
  explicit RealWindow(const SimProcess& sim)
      : ports(sim.DeviceName().toStdString(), sim.PortPath().toStdString()),
        window(std::make_unique<MainWindow>(MainWindow::Environment{port, ports, services, &LocalClockNow})) {
  }

  // A failed ASSERT here returns from Login only; the calling test runs on and fails at its later
  // checks.
  void Login() {
    QTest::mouseClick(window->findChild<QWidget*>("Button_polacz"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->session().LoggedIn(); }, 10000))
        << services.BoxTexts().join(", ").toStdString();
  }

  QtSerialPort port;
  SinglePortSource ports;
  ScriptedServices services;
  std::unique_ptr<MainWindow> window;
};

const QString kWriteChecked = QStringLiteral("Zapis sprawdzony: 20 parametrów zgodnych");

TEST(ConfigurationEndToEnd, WrittenReadBackSavedAndLoadedTheConfigurationStaysTheSame) {
  SimProcess sim;
  ASSERT_TRUE(sim.Started());
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("kr4.kcf");

  // Declared outside the block because it must outlive the writer, whose window and port are
  // destroyed before the reader logs in to the same simulator.
  std::map<std::string, std::string> written;
  {
    RealWindow writer(sim);
    FillEveryParameter(*writer.window);
    writer.Login();
    // Nothing was read yet: the write reads first, writes, and reads back.
    QTest::mouseClick(writer.window->findChild<QWidget*>("Icon_put"), Qt::LeftButton);
    EXPECT_EQ(writer.services.BoxTexts(), QStringList{kWriteChecked});
    EXPECT_TRUE(writer.window->session().LoggedIn());
    written = ConfigurationOf(*writer.window);
  }

  RealWindow reader(sim);
  const auto fresh = ConfigurationOf(*reader.window);
  // Guards the comparison after the read: if a new window already showed these values, a read that
  // did nothing would pass.
  ASSERT_NE(fresh, written);
  reader.Login();
  QTest::mouseClick(reader.window->findChild<QWidget*>("Icon_get"), Qt::LeftButton);
  EXPECT_TRUE(reader.services.boxes.empty()) << reader.services.BoxTexts().join(", ").toStdString();
  EXPECT_EQ(ConfigurationOf(*reader.window), written);
  // The answer has to be in place before the action is triggered, since the action asks for the
  // file name.
  reader.services.AnswerFileDialog(path);
  reader.window->findChild<QAction*>("Zapis1")->trigger();

  // This window never logs in, so the values it shows can come only from the saved file.
  RealWindow loader(sim);
  loader.services.AnswerFileDialog(path);
  loader.window->findChild<QAction*>("Odczyt1")->trigger();
  EXPECT_EQ(loader.services.BoxTexts(), QStringList{"Odczytano plik konfiguracji"});
  EXPECT_EQ(ConfigurationOf(*loader.window), written);
}

// The paced simulator stores the first telephone otherwise than it acknowledges it: the
// read-back after the write names it and the field turns red; the rest is confirmed.
TEST(ConfigurationEndToEnd, TheReadBackCatchesAParameterTheControllerStoredOtherwise) {
  SimProcess sim({QStringLiteral("--pace"), QStringLiteral("--misstore"), QStringLiteral("3")});
  ASSERT_TRUE(sim.Started());
  RealWindow writer(sim);
  FillEveryParameter(*writer.window);
  writer.Login();
  QTest::mouseClick(writer.window->findChild<QWidget*>("Icon_put"), Qt::LeftButton);
  EXPECT_EQ(writer.services.BoxTexts(),
            QStringList{"Zapis niepotwierdzony: KR-4 przechowuje inne wartości niż wysłane.\nTelefon nr. 1: "
                        "wysłano „+48600100200”, w KR-4 jest „+48600100201”"});
  const auto colour = [&](const char* name) { return Background(writer.window->findChild<QWidget*>(name)); };
  // Red marks the field whose read-back differs, pale yellow one that was confirmed.
  EXPECT_EQ(colour("Edit_Tel1"), QColor(255, 0, 0));
  EXPECT_EQ(colour("Edit_Tel2"), QColor(255, 255, 153));
  // A mismatch is reported without ending the session.
  EXPECT_TRUE(writer.window->session().LoggedIn());
}

}  // namespace
}  // namespace kr4::testing
