#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kr4::testing {

// The real kr4-sim program on a pseudo-terminal, registered in a private port registry so
// parallel tests never see each other's simulators. Stopped (SIGTERM) when destroyed.
class SimProcess {
 public:
  explicit SimProcess(const QStringList& options = {});
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  bool Started() const { return !portPath_.isEmpty(); }
  const QString& PortPath() const { return portPath_; }
  const QString& DeviceName() const { return deviceName_; }
  // The simulator's process, for a test that freezes it (SIGSTOP) like a controller gone silent.
  qint64 ProcessId() const { return process_.processId(); }
  // The registry folder this simulator registered in.
  QString RegistryDirectory() const;
  // What the simulator wrote on standard error so far (with --verbose, every request it got
  // as a line with "<-").
  QString ErrorOutput();
  // Stops the simulator and waits for it to end; its exit code.
  int Stop();
  // Ends the simulator at once (SIGKILL), leaving its registration behind, like a device that
  // is unplugged: the far end of the line is simply gone.
  void Kill();

 private:
  QTemporaryDir runtimeDir_;
  QProcess process_;
  QString deviceName_;
  QString portPath_;
  QString errorOutput_;
};

}  // namespace kr4::testing
