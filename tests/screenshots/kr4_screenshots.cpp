// Pictures of the chart, traffic log and live status windows for the guides in docs/: the real
// windows, against the simulated controller in process, after a login, a configuration read and
// a history download. scripts/screenshot.sh runs it on a virtual display.
// Usage: kr4-screenshots DOCS-FOLDER [SCREEN-PICTURE]
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <cstdio>

#include "core/history_log.h"
#include "scripted_services.h"
#include "simulated_port.h"
#include "ui/history/history_chart_window.h"
#include "core/status_script.h"
#include "ui/live/live_status_window.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/traffic/traffic_log_window.h"

namespace {

// Two days of readings, 47 min apart, with their alarms and returns.
constexpr std::size_t kEntries = 60;

// A source that lists the simulated controller's port alone.
class OnePort : public kr4::PortListSource {
 public:
  bool OpenKey() override { return true; }
  Fetch FetchValue(unsigned index, std::size_t, std::size_t, Value& value) override {
    if (index > 0) return Fetch::kNoMoreItems;
    value = {"kr4-sim", "/dev/ttyUSB0"};
    return Fetch::kOk;
  }
  void CloseKey() override {}
};

bool Save(QWidget& window, const QString& path) {
  window.activateWindow();
  QTest::qWait(500);  // the first paint
  const bool saved = window.grab().save(path, "PNG");
  std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
  return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
  const QTemporaryDir settingsHome;  // never the user's settings
  qputenv("XDG_CONFIG_HOME", settingsHome.path().toUtf8());
  QApplication application(argc, argv);
  if (argc != 2 && argc != 3) {
    std::fputs("Usage: kr4-screenshots DOCS-FOLDER [SCREEN-PICTURE]\n", stderr);
    return 2;
  }
  const QDir docs(QString::fromLocal8Bit(argv[1]));

  // A session whose status changes as a technician's visit would: the supply pulled and put
  // back, the alarm SMS, the temperature over its maximum, the modem registering anew.
  kr4::sim::ControllerOptions options;
  options.statusScript = kr4::sim::ParseStatusScript(
      "1 stage=19 signal=15 events=0 sms=0 calls=0 state=3 temperature=240\n"
      "5 supply=150 supply-missing=1\n7 battery=200 signal=18\n9 sms=+1 events=1\n"
      "10 supply=265 supply-missing=0 temperature=262\n11 state=2 temperature=300\n"
      "12 stage=11 signal=99\n13 stage=19 signal=12 battery=221\n15 events=0 state=3 temperature=250\n");
  kr4::testing::SimulatedPort port(options);
  port.controller().SetHistory(kr4::sim::GenerateHistory(kEntries));
  OnePort ports;
  kr4::testing::ScriptedServices services;
  // The clock starts at 09:00 and runs, so the live status's changes show their own times.
  QElapsedTimer running;
  running.start();
  const auto clock = [&running] {
    const QDateTime now = QDateTime(QDate(2024, 1, 5), QTime(9, 0)).addMSecs(running.elapsed());
    return kr4::ClockTime{now.date().year(),  now.date().month(),  now.date().day(),
                          now.time().hour(), now.time().minute(), now.time().second()};
  };
  kr4::MainWindow main(kr4::MainWindow::Environment{port, ports, services, clock});
  main.show();
  const kr4::MainWindowControls& c = main.controls();
  QTest::mouseClick(c.Button_polacz, Qt::LeftButton);
  if (!QTest::qWaitFor([&] { return main.session().LoggedIn(); }, 10000)) {
    std::fputs("the login failed\n", stderr);
    return 1;
  }
  // The traffic log from its start: the login with its code masked, a status poll, and the
  // configuration read with the PIN's reply masked.
  QTest::qWait(1700);
  QTest::mouseClick(c.Icon_get, Qt::LeftButton);
  c.DziennikTransmisji1->trigger();
  auto* traffic = main.findChild<kr4::TrafficLogWindow*>();
  if (traffic != nullptr) {
    traffic->controls().TrafficTable->scrollToTop();
  }
  const bool trafficSaved = traffic != nullptr && Save(*traffic, docs.filePath("traffic-log.png"));

  QTest::mouseClick(c.ButtonPobierz, Qt::LeftButton);
  if (!QTest::qWaitFor([&] { return c.trm->document()->lastBlock().text() == "Koniec historii"; }, 30000)) {
    std::fputs("the history did not arrive\n", stderr);
    return 1;
  }
  QTest::mouseClick(c.ButtonWykres, Qt::LeftButton);
  auto* chart = main.findChild<kr4::HistoryChartWindow*>();
  const bool chartSaved = chart != nullptr && Save(*chart, docs.filePath("history-chart.png"));
  if (chart != nullptr) {
    chart->close();
  }

  QTest::mouseClick(c.ButtonStanNaZywo, Qt::LeftButton);
  kr4::LiveStatusWindow* live = main.liveStatusWindow();
  if (live == nullptr || !QTest::qWaitFor([&] { return main.liveStatus().Record().Samples().size() >= 18; }, 60000)) {
    std::fputs("the live status did not arrive\n", stderr);
    return 1;
  }
  const bool liveSaved = Save(*live, docs.filePath("live-status.png"));
  if (argc == 3) {
    // The whole screen, frames and all, as a window manager shows the windows.
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[2]), "PNG");
  }
  return chartSaved && trafficSaved && liveSaved ? 0 : 1;
}
