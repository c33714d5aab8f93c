/*
 * Runs the simulator as a child process, takes its port path from the first line it prints and
 * serves its standard error, the byte log, from a file. A caller notes LogSize before an operation
 * and passes it to LogSince afterwards to get that operation's part alone.
 */
#include "bench_simulator.h"

#include <sys/prctl.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <csignal>

namespace kr4::bench {

namespace {
constexpr int kStartTimeoutMs = 5000;
}

BenchSimulator::BenchSimulator(const QString& program, const QString& workFolder, const QStringList& options)
    : logPath_(QDir(workFolder).filePath(QStringLiteral("kr4-sim.log"))) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), workFolder);
  process_.setProcessEnvironment(environment);
  process_.setStandardErrorFile(logPath_);
  // Should the benchmark be killed, the simulator ends too, and removes its registration.
  process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  process_.start(program, QStringList{QStringLiteral("--name"), QStringLiteral("kr4-bench"),
                                      QStringLiteral("--verbose")} +
                              options);
  if (!process_.waitForStarted(kStartTimeoutMs)) {
    return;
  }
  // Output can arrive in pieces, so this waits for a whole line; it also ends when the process
  // exits or stays silent for 5 s.
  while (!process_.canReadLine() && process_.waitForReadyRead(kStartTimeoutMs)) {
  }
  portPath_ = QString::fromUtf8(process_.readLine()).trimmed();
}

BenchSimulator::~BenchSimulator() {
  if (process_.state() == QProcess::NotRunning) {
    return;
  }
  ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
  // SIGTERM gets 5 s to work before the process is killed.
  if (!process_.waitForFinished(kStartTimeoutMs)) {
    process_.kill();
    process_.waitForFinished(kStartTimeoutMs);
  }
}

// A new QFileInfo each time, since a kept one would return its cached size.
qint64 BenchSimulator::LogSize() const { return QFileInfo(logPath_).size(); }

QByteArray BenchSimulator::LogSince(qint64 offset) const {
  QFile log(logPath_);
  if (!log.open(QIODevice::ReadOnly) || !log.seek(offset)) {
    return {};
  }
  return log.readAll();
}

}  // namespace kr4::bench
