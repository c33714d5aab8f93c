/*
 * Runs the simulator as a child process with a registry folder of its own. The constructor takes
 * the first line it prints as the port's path, which stays empty when the start fails.
 */
#include "sim_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <csignal>

namespace kr4::testing {

SimProcess::SimProcess(const QStringList& options) {
  static int counter = 0;
  deviceName_ = QStringLiteral("kr4-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_.path());
  process_.setProcessEnvironment(environment);
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.start(QStringLiteral(KR4_SIM_PATH), QStringList{QStringLiteral("--name"), deviceName_} + options);
  if (!process_.waitForStarted(5000)) {
    return;
  }
  // A line already buffered ends the loop at once, a partial one waits again, and a wait that
  // gives nothing ends it after 5 s.
  while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
  }
  portPath_ = QString::fromUtf8(process_.readLine()).trimmed();
}

SimProcess::~SimProcess() { Stop(); }

QString SimProcess::RegistryDirectory() const {
  return QDir(runtimeDir_.path()).filePath(QStringLiteral("kr4-ports"));
}

QString SimProcess::ErrorOutput() {
  errorOutput_ += QString::fromUtf8(process_.readAllStandardError());
  return errorOutput_;
}

void SimProcess::Kill() {
  process_.kill();
  process_.waitForFinished(5000);
}

int SimProcess::Stop() {
  // Already ended, as after Kill or an earlier Stop: processId() is then 0, and kill() on 0 would
  // signal the tests' own process group.
  if (process_.state() == QProcess::NotRunning) {
    return process_.exitCode();
  }
  ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
  if (!process_.waitForFinished(5000)) {
    process_.kill();
    process_.waitForFinished(5000);
  }
  return process_.exitCode();
}

}  // namespace kr4::testing
