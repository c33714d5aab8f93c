#include "delivery_run.h"

#include <QDir>
#include <QLineEdit>
#include <iostream>
#include <memory>
#include <vector>

#include "bench_run.h"
#include "bench_services.h"
#include "bench_simulator.h"
#include "floor_run.h"
#include "link/single_port_source.h"
#include "platform/serial/qt_serial_port.h"
#include "platform/host/local_clock.h"
#include "process_run.h"
#include "run_report.h"
#include "ui/main_window/main_window.h"

namespace kr4::bench {

namespace {

constexpr int kFirmwareDataBytes = 16381;
// The short operations run this often and show their median run: one run of some tens of
// milliseconds is at the mercy of whatever else the machine does at that moment.
constexpr int kShortOperationRuns = 5;

void Report(const QString& line) { std::cout << line.toStdString() << std::endl; }

}  // namespace

int RunDelivery(const Delivery& delivery, const QString& simulatorProgram, int historyEntries,
                const QString& workFolder) {
  QString step = QStringLiteral("start of kr4-sim");
  const auto begin = [&step](const QString& next) {
    step = next;
    Report(StepLine(step));
  };
  const QString receivedImage = QDir(workFolder).filePath(QStringLiteral("received.kfw-data"));
  BenchSimulator simulator(
      simulatorProgram, workFolder,
      delivery.SimulatorOptions() + QStringList{QStringLiteral("--history"), QString::number(historyEntries),
                                                QStringLiteral("--image-out"), receivedImage});
  if (simulator.PortPath().isEmpty()) {
    Report(FailureLine(QStringLiteral("cannot start %1").arg(simulatorProgram)));
    return 1;
  }

  // The window keeps its read-back setting and its backups under the user's folders; the
  // benchmark gives it folders of its own.
  qputenv("XDG_CONFIG_HOME", QDir(workFolder).filePath(QStringLiteral("config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", QDir(workFolder).filePath(QStringLiteral("data")).toLocal8Bit());
  QtSerialPort port;
  SinglePortSource ports("kr4-bench", simulator.PortPath().toStdString());
  BenchServices services;
  MainWindow window(MainWindow::Environment{port, ports, services, &LocalClockNow});
  window.show();

  const auto reportRow = [](const BenchRow& row) { Report(RowLine(row)); };
  const QString accessCode = window.controls().Edit_haslo->text();
  BenchRun run(window, services, simulator, delivery, workFolder, reportRow);
  try {
    // The floor and the commands first, while the window has not opened the port yet: a serial
    // port is open in one program at a time.
    begin(QStringLiteral("minimal client (floor)"));
    {
      FloorRun floor(QStringLiteral(KR4_BENCH_FLOOR_PATH), simulator, accessCode, delivery, reportRow);
      for (int i = 0; i < kShortOperationRuns; ++i) {
        if (i > 0) {
          floor.Logout();
        }
        floor.Login();
      }
      for (int i = 0; i < kShortOperationRuns; ++i) {
        floor.ReadConfiguration();
        floor.WriteConfiguration();
      }
      floor.Logout();
    }
    begin(QStringLiteral("kr4ctl read and write, and the floor as a process"));
    ProcessRun processes(
        ProcessRun::Programs{QStringLiteral(KR4_BENCH_TIME_PATH), QStringLiteral(KR4CTL_PATH),
                             QStringLiteral(KR4_BENCH_FLOOR_PATH), QStringLiteral(KR4_BENCH_QT_START_PATH)},
        simulator, accessCode, delivery, workFolder, reportRow);
    // Each command beside its floor, so that whatever else the machine does falls on both alike.
    for (int i = 0; i < kShortOperationRuns; ++i) {
      processes.FloorRead();
      processes.QtStartAlone();
      processes.Kr4ctlRead();
      processes.FloorWrite();
      processes.Kr4ctlWrite();
    }
    begin(QStringLiteral("kr4ctl write, %1 controllers at once").arg(kControllersAtOnce));
    {
      std::vector<std::unique_ptr<BenchSimulator>> others;
      std::vector<BenchSimulator*> lines;
      for (int line = 2; line <= kControllersAtOnce; ++line) {
        const QString folder = QDir(workFolder).filePath(QStringLiteral("line-%1").arg(line));
        QDir().mkpath(folder);
        others.push_back(
            std::make_unique<BenchSimulator>(simulatorProgram, folder, delivery.SimulatorOptions()));
        if (others.back()->PortPath().isEmpty()) {
          throw BenchFailure(("cannot start " + simulatorProgram).toStdString());
        }
        lines.push_back(others.back().get());
      }
      for (int i = 0; i < kShortOperationRuns; ++i) {
        processes.Kr4ctlWriteAtOnce(lines);
      }
    }
    begin(QStringLiteral("login"));
    for (int i = 0; i < kShortOperationRuns; ++i) {
      if (i > 0) {
        run.Logout();
      }
      run.Login();
    }
    begin(QStringLiteral("repaint of the logged-in window"));
    for (int i = 0; i < kShortOperationRuns; ++i) {
      run.RepaintWindow();
    }
    begin(QStringLiteral("configuration read and write"));
    for (int i = 0; i < kShortOperationRuns; ++i) {
      run.ReadConfiguration();
      run.WriteConfiguration();
      run.WriteConfigurationWithReadBack();
    }
    begin(QStringLiteral("history download"));
    run.DownloadHistory(historyEntries);
    begin(QStringLiteral("firmware update (about 41 s)"));
    run.UpdateFirmware(kFirmwareDataBytes, receivedImage);
  } catch (const BenchFailure& failure) {
    Report(FailureLine(QStringLiteral("%1: %2").arg(step, QString::fromStdString(failure.what()))));
    return 1;
  }
  return 0;
}

}  // namespace kr4::bench
