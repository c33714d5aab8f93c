// kr4-bench: the configurator's operations against kr4-sim at 4800 baud on a pseudo-terminal,
// timed against the least time the line itself needs. Prints a Markdown page (machine, table,
// goals) on standard output; progress goes to standard error.

#include <QApplication>
#include <QTemporaryDir>
#include <iostream>

#include "bench_run.h"
#include "bench_services.h"
#include "bench_simulator.h"
#include "bench_table.h"
#include "link/single_port_source.h"
#include "machine_info.h"
#include "platform/local_clock.h"
#include "platform/qt_serial_port.h"
#include "ui/GSM.h"

namespace {

constexpr int kDefaultHistoryEntries = 4095;
constexpr int kFirmwareDataBytes = 16381;
// The short operations run this often and show their median run: one run of some tens of
// milliseconds is at the mercy of whatever else the machine does at that moment.
constexpr int kShortOperationRuns = 5;

void Progress(const char* step) { std::cerr << "kr4-bench: " << step << std::endl; }

}  // namespace

int main(int argc, char* argv[]) {
  using namespace kr4::bench;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  QString simulatorProgram = QStringLiteral(KR4_SIM_PATH);
  int historyEntries = kDefaultHistoryEntries;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    bool ok = i + 1 < arguments.size();
    if (ok && arguments[i] == QStringLiteral("--sim")) {
      simulatorProgram = arguments[++i];
    } else if (ok && arguments[i] == QStringLiteral("--history")) {
      historyEntries = arguments[++i].toInt(&ok);
      ok = ok && historyEntries >= 0 && historyEntries <= kDefaultHistoryEntries;
    } else {
      ok = false;
    }
    if (!ok) {
      std::cerr << "Usage: kr4-bench [--sim PATH-TO-KR4-SIM] [--history ENTRIES]\n"
                   "  --sim      the simulator to run (default: the kr4-sim built beside it)\n"
                   "  --history  entries of the downloaded log, 0 to 4095 (default 4095; fewer for a\n"
                   "             quick profiling run)\n";
      return 2;
    }
  }

  QTemporaryDir work;
  const QString receivedImage = work.filePath(QStringLiteral("received.kfw-data"));
  BenchSimulator simulator(simulatorProgram, work.path(),
                           {QStringLiteral("--pace"), QStringLiteral("--history"),
                            QString::number(historyEntries), QStringLiteral("--image-out"), receivedImage});
  if (simulator.PortPath().isEmpty()) {
    std::cerr << "kr4-bench: cannot start " << simulatorProgram.toStdString() << '\n';
    return 1;
  }

  kr4::QtSerialPort port;
  kr4::SinglePortSource ports("kr4-bench", simulator.PortPath().toStdString());
  BenchServices services;
  kr4::TMain window(kr4::TMain::Environment{port, ports, services, &kr4::LocalClockNow});
  window.show();

  BenchRun run(window, services, simulator, work.path());
  try {
    Progress("login");
    for (int i = 0; i < kShortOperationRuns; ++i) {
      if (i > 0) {
        run.Logout();
      }
      run.Login();
    }
    Progress("configuration read and write");
    for (int i = 0; i < kShortOperationRuns; ++i) {
      run.ReadConfiguration();
      run.WriteConfiguration();
    }
    Progress("history download");
    run.DownloadHistory(historyEntries);
    Progress("firmware update (about 41 s)");
    run.UpdateFirmware(kFirmwareDataBytes, receivedImage);
  } catch (const BenchFailure& failure) {
    std::cerr << "kr4-bench: " << failure.what() << '\n';
    return 1;
  }
  std::cout << BenchTable(MedianRuns(run.Rows()), MachineLine()).toStdString() << std::flush;
  return 0;
}
