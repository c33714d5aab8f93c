// Pictures of the chart and traffic log windows for the guides in docs/: the real windows, against
// the simulated controller in process, after a login, a configuration read and a history
// download. scripts/screenshot.sh runs it on a virtual display.
// Usage: kr4-screenshots DOCS-FOLDER
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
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
  if (argc != 2) {
    std::fputs("Usage: kr4-screenshots DOCS-FOLDER\n", stderr);
    return 2;
  }
  const QDir docs(QString::fromLocal8Bit(argv[1]));

  kr4::testing::SimulatedPort port;
  port.controller().SetHistory(kr4::sim::GenerateHistory(kEntries));
  OnePort ports;
  kr4::testing::ScriptedServices services;
  kr4::MainWindow main(kr4::MainWindow::Environment{port, ports, services,
                                                    [] { return kr4::ClockTime{2024, 1, 5, 9, 0, 0}; }});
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
  return chartSaved && trafficSaved ? 0 : 1;
}
