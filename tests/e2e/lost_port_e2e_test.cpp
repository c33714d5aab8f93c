#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "cpu_time.h"
#include "firmware_test_image.h"
#include "listed_simulator_window.h"
#include "platform/widgets/clamped_gauge.h"
#include "sim_process.h"
#include "ui/firmware/firmware_window.h"

namespace kr4::testing {
namespace {

QString LineEditText(MainWindow& window, const char* name) {
  return window.findChild<QLineEdit*>(name)->text();
}

// The controller's end vanishes in the middle of what the operator is doing (kr4-sim killed,
// as an unplugged adapter): one message, the logged-out look, an idle process, and once the
// simulator is back on the same path, "POŁĄCZ" logs in again in the same window.
struct LossCase {
  const char* what;
  // Starts the operation; the simulator is killed once killWhen holds.
  std::function<void(MainWindow&, ScriptedServices&)> start;
  std::function<bool(MainWindow&)> killWhen;
};

// The configuration transfer with this caption waits for a reply.
bool TransferUnderWay(MainWindow& w, const char* caption) {
  return !w.findChild<QWidget*>("Panel_bar")->isHidden() &&
         w.findChild<QLabel*>("Label_Bar")->text() == QString::fromUtf8(caption) &&
         w.line().link().LinkBusy();
}

void PressLater(QWidget* button) {
  QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

// Right after the login the write offers the read first and then lists the fields nobody
// read: "Odczytaj", then "Zapisz", so that the write goes out.
void WriteTheFieldsAsTheyAre(ScriptedServices& services) {
  const auto confirm = [](QDialog& dialog) { dialog.findChild<QPushButton*>("Confirm")->click(); };
  services.dialogScripts = {confirm, confirm};
}

TEST(LostPortEndToEnd, EveryOperationEndsWithOneMessageAnIdleProcessAndALoginAfterTheReturn) {
  QTemporaryDir scratch;
  const QString linkPath = scratch.filePath(QStringLiteral("kr4-port"));
  const QString image = scratch.filePath(QStringLiteral("update.kfw"));
  ASSERT_TRUE(WriteBytesToFile(image, FirmwareImageWithData(4000)));
  const LossCase cases[] = {
      {"status poll", [](MainWindow&, ScriptedServices&) {},
       [](MainWindow& w) { return w.line().link().LinkBusy(); }},
      {"configuration read",
       [](MainWindow& w, ScriptedServices&) { PressLater(w.findChild<QWidget*>("Icon_get")); },
       [](MainWindow& w) {
         return !w.findChild<QWidget*>("Panel_bar")->isHidden() && w.line().link().LinkBusy();
       }},
      {"configuration write",
       [](MainWindow& w, ScriptedServices& services) {
         WriteTheFieldsAsTheyAre(services);
         PressLater(w.findChild<QWidget*>("Icon_put"));
       },
       [](MainWindow& w) { return TransferUnderWay(w, "Wysyłam konfiguracje do nadajnika"); }},
      {"read-back after a write",
       [](MainWindow& w, ScriptedServices& services) {
         WriteTheFieldsAsTheyAre(services);
         PressLater(w.findChild<QWidget*>("Icon_put"));
       },
       [](MainWindow& w) { return TransferUnderWay(w, "Sprawdzam zapis w nadajniku"); }},
      {"history download",
       [](MainWindow& w, ScriptedServices&) { PressLater(w.findChild<QWidget*>("ButtonPobierz")); },
       [](MainWindow& w) { return w.findChild<QTextEdit*>("trm")->document()->blockCount() > 20; }},
      {"firmware update",
       [&image](MainWindow& w, ScriptedServices& services) {
         services.AnswerFileDialog(image);
         QTimer::singleShot(0, &w, [&w] {
           // Runs inside the update window's own loop, once it is open.
           QTimer::singleShot(0, &w, [&w] {
             auto* boot = w.findChild<FirmwareWindow*>();
             ASSERT_NE(boot, nullptr);
             QTest::mouseClick(boot->controls().Button1, Qt::LeftButton);
             QTest::mouseClick(boot->controls().ButtonStart, Qt::LeftButton);
           });
           QTest::mouseClick(w.findChild<QWidget*>("ButtonFirmware"), Qt::LeftButton);
         });
       },
       [](MainWindow& w) {
         auto* boot = w.findChild<FirmwareWindow*>();
         return boot != nullptr && boot->controls().BarBoot->position() > 10;
       }},
  };
  for (const LossCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto sim = std::make_unique<SimProcess>(QStringList{"--pace", "--history", "300", "--link", linkPath});
    ASSERT_TRUE(sim->Started());
    ASSERT_EQ(sim->PortPath(), linkPath);
    ListedSimulatorWindow listed(*sim);
    ASSERT_TRUE(listed.Login());
    MainWindow& window = *listed.window;
    ScriptedServices& services = listed.services;

    // Operations that run their own loops (the update window) keep a plain wait below them
    // from looking, so a timer watches: it kills the simulator at the chosen moment and, once
    // the loss is told, closes the update window as the operator would.
    const auto lossTold = [&] {
      return !services.BoxTexts().filter(QStringLiteral("Utracono połączenie")).isEmpty();
    };
    bool killed = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      if (!killed && c.killWhen(window)) {
        sim->Kill();
        killed = true;
      }
      auto* boot = window.findChild<FirmwareWindow*>();
      if (lossTold() && boot != nullptr && boot->isVisible()) {
        boot->reject();
      }
    });
    watcher.start(20);
    c.start(window, services);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return lossTold() && window.findChild<FirmwareWindow*>() == nullptr; }, 40000))
        << "killed: " << killed << ", boxes: " << services.BoxTexts().join(" | ").toStdString();
    watcher.stop();
    QTest::qWait(200);  // whatever the operation would still show comes now
    // The firmware window shows its own warning first; what the loss adds is one box.
    QStringList boxes = services.BoxTexts();
    boxes.removeAll(QStringLiteral("NIE WYŁĄCZAJ KR-4 Z ZASILANIA"));
    ASSERT_EQ(boxes.size(), 1) << services.BoxTexts().join(" | ").toStdString();
    EXPECT_TRUE(boxes.front().startsWith(QStringLiteral("Utracono połączenie z KR-4: port ") + linkPath +
                                         QStringLiteral(" zniknął")))
        << boxes.front().toStdString();
    EXPECT_FALSE(window.session().LoggedIn());
    EXPECT_EQ(LineEditText(window, "Edit_status"), "ROZŁĄCZONY");
    EXPECT_EQ(LineEditText(window, "Edit_logon"), "WYLOGOWANY");
    EXPECT_FALSE(listed.port.IsOpen());

    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = CpuSeconds();
    QTest::qWait(10000);
    const double cpuShare = (CpuSeconds() - cpuBefore) / (static_cast<double>(wall.elapsed()) / 1000.0);
    std::printf("%s: CPU after the loss %.2f %%\n", c.what, 100.0 * cpuShare);
    EXPECT_LT(cpuShare, 0.02);
    const int boxesAfterLoss = static_cast<int>(services.boxes.size());

    sim = std::make_unique<SimProcess>(QStringList{"--link", linkPath});
    ASSERT_TRUE(sim->Started());
    EXPECT_TRUE(window.findChild<QWidget*>("Button_polacz")->isEnabled());
    EXPECT_TRUE(listed.Login()) << services.BoxTexts().join(" | ").toStdString();
    EXPECT_EQ(static_cast<int>(services.boxes.size()), boxesAfterLoss);
  }
}

}  // namespace
}  // namespace kr4::testing
