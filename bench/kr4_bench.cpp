// kr4-bench: the configurator's operations against kr4-sim at 4800 baud on a pseudo-terminal,
// timed against the least time the line itself needs, once for each way the simulator hands its
// answers over (byte by byte, and through a USB adapter). Prints a Markdown page (machine,
// table, goals, failures) on standard output; progress goes to standard error. Exits with 1
// when any operation failed.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <iostream>

#include "bench_table.h"
#include "delivery.h"
#include "delivery_process.h"
#include "delivery_run.h"
#include "machine_info.h"

namespace {

constexpr int kDefaultHistoryEntries = 4095;
// Far beyond what a delivery takes (about three minutes) with every operation's own time-outs.
constexpr std::chrono::minutes kDeliveryTimeLimit{15};

const char* const kUsage =
    "Usage: kr4-bench [--sim PATH-TO-KR4-SIM] [--history ENTRIES] [--delivery NAME --work FOLDER]\n"
    "  --sim       the simulator to run (default: the kr4-sim built beside it)\n"
    "  --history   entries of the downloaded log, 0 to 4095 (default 4095; fewer for a\n"
    "              quick profiling run)\n"
    "  --delivery  run only this delivery, byte-paced or usb-adapter, in this process, and\n"
    "              report each step and timed run as a line (as kr4-bench runs each delivery\n"
    "              in a process of its own); --work names an empty folder it may use\n";

}  // namespace

int main(int argc, char* argv[]) {
  using namespace kr4::bench;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // The windows keep their settings (last port, folders, files) in a folder of this run's
  // own, never in the user's.
  const QTemporaryDir settingsHome;
  qputenv("XDG_CONFIG_HOME", settingsHome.path().toUtf8());
  QApplication application(argc, argv);
  QString simulatorProgram = QStringLiteral(KR4_SIM_PATH);
  int historyEntries = kDefaultHistoryEntries;
  std::optional<Delivery> onlyDelivery;
  QString workFolder;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    bool ok = i + 1 < arguments.size();
    if (ok && arguments[i] == QStringLiteral("--sim")) {
      simulatorProgram = arguments[++i];
    } else if (ok && arguments[i] == QStringLiteral("--history")) {
      historyEntries = arguments[++i].toInt(&ok);
      ok = ok && historyEntries >= 0 && historyEntries <= kDefaultHistoryEntries;
    } else if (ok && arguments[i] == QStringLiteral("--delivery")) {
      onlyDelivery = DeliveryNamed(arguments[++i]);
      ok = onlyDelivery.has_value();
    } else if (ok && arguments[i] == QStringLiteral("--work")) {
      workFolder = arguments[++i];
    } else {
      ok = false;
    }
    if (!ok) {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (onlyDelivery.has_value() != !workFolder.isEmpty()) {
    std::cerr << kUsage;
    return 2;
  }
  if (onlyDelivery) {
    return RunDelivery(*onlyDelivery, simulatorProgram, historyEntries, workFolder);
  }

  QTemporaryDir work;
  std::vector<DeliveryColumns> columns;
  bool allDone = true;
  for (const Delivery& delivery : Deliveries()) {
    const QString folder = QDir(work.path()).filePath(delivery.key);
    QDir().mkpath(folder);
    const QStringList runArguments{QStringLiteral("--delivery"), delivery.key,
                                   QStringLiteral("--work"),     folder,
                                   QStringLiteral("--sim"),      simulatorProgram,
                                   QStringLiteral("--history"),  QString::number(historyEntries)};
    DeliveryReport report = RunDeliveryProcess(QApplication::applicationFilePath(), runArguments,
                                               delivery.title, kDeliveryTimeLimit);
    if (!report.failure.isEmpty()) {
      std::cerr << "kr4-bench: " << delivery.title.toStdString()
                << " failed: " << report.failure.toStdString() << std::endl;
      allDone = false;
    }
    columns.push_back(DeliveryColumns{delivery, std::move(report)});
  }
  std::cout << BenchTable(columns, MachineLine()).toStdString() << std::flush;
  return allDone ? 0 : 1;
}
