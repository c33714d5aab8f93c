#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace kr4::bench {

// kr4-sim on a pseudo-terminal, its port registered in a folder of the benchmark's own, its
// byte log (--verbose) written to a file so that reading it costs the configurator nothing.
// Stopped with SIGTERM when destroyed.
class BenchSimulator {
 public:
  BenchSimulator(const QString& program, const QString& workFolder, const QStringList& options);
  ~BenchSimulator();
  BenchSimulator(const BenchSimulator&) = delete;
  BenchSimulator& operator=(const BenchSimulator&) = delete;

  // Empty when the simulator did not start.
  const QString& PortPath() const { return portPath_; }
  // How much of the byte log has been written so far.
  qint64 LogSize() const;
  QByteArray LogSince(qint64 offset) const;

 private:
  QProcess process_;
  QString logPath_;
  QString portPath_;
};

}  // namespace kr4::bench
