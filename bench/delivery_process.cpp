/*
 * Runs a child program and turns what it prints into a DeliveryReport. Its output goes line by
 * line through ReadReportLine as it arrives, while a local event loop waits for the end of the
 * process or the time limit, whichever comes first. Then the leftover output is read, and the way
 * the process ended settles the failure text.
 */
#include "delivery_process.h"

#include <sys/prctl.h>

#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <csignal>
#include <iostream>

namespace kr4::bench {

namespace {

constexpr int kStartTimeoutMs = 5000;

void ReadLines(QProcess& process, DeliveryReport& report, const QString& title) {
  // Only whole lines are taken; the start of a line stays buffered until a later call finds its
  // end.
  while (process.canReadLine()) {
    QString line = QString::fromUtf8(process.readLine());
    line.chop(line.endsWith(QLatin1Char('\n')) ? 1 : 0);
    if (const std::optional<QString> step = ReadReportLine(line, report)) {
      std::cerr << "kr4-bench: " << title.toStdString() << ": " << step->toStdString() << std::endl;
    }
  }
}

}  // namespace

DeliveryReport RunDeliveryProcess(const QString& program, const QStringList& arguments, const QString& title,
                                  std::chrono::minutes timeLimit) {
  DeliveryReport report;
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Should the benchmark itself be killed, the run goes too.
  process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  QEventLoop loop;
  QObject::connect(&process, &QProcess::readyReadStandardOutput,
                   [&process, &report, &title] { ReadLines(process, report, title); });
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);

  process.start(program, arguments);
  if (!process.waitForStarted(kStartTimeoutMs)) {
    report.failure = QStringLiteral("cannot start %1").arg(program);
    return report;
  }
  limit.start(timeLimit);
  // A child that ended during waitForStarted has already sent finished, and a quit() before exec()
  // is lost: the loop would then run on until the time limit.
  if (process.state() != QProcess::NotRunning) {
    loop.exec();
  }
  const bool timedOut = process.state() != QProcess::NotRunning;
  if (timedOut) {
    process.kill();
    process.waitForFinished(kStartTimeoutMs);
  }
  // Takes the lines no signal delivered, before lastStep and failure are looked at.
  ReadLines(process, report, title);
  const QString during = report.lastStep.isEmpty() ? QStringLiteral("start") : report.lastStep;
  // A time-out replaces a failure already in the report; a crash or an exit code does not.
  if (timedOut) {
    report.failure =
        QStringLiteral("no end within %1 minutes, stopped during the %2").arg(timeLimit.count()).arg(during);
  } else if (report.failure.isEmpty() && process.exitStatus() != QProcess::NormalExit) {
    report.failure = QStringLiteral("crashed during the %1").arg(during);
  } else if (report.failure.isEmpty() && process.exitCode() != 0) {
    report.failure =
        QStringLiteral("ended with exit code %1 during the %2").arg(process.exitCode()).arg(during);
  }
  return report;
}

}  // namespace kr4::bench
