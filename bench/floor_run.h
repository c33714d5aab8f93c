#pragma once

#include <QProcess>
#include <QString>

#include "bench_run.h"

namespace kr4::bench {

// The floor client (kr4-bench-floor) in a process of its own against the same paced
// simulator, driven one operation at a time, so that each operation's frames can be checked
// against the simulator's log as the window's are. Its rows are named by FloorOperation.
class FloorRun {
 public:
  // Starts the client on the simulator's port; throws BenchFailure when it does not start.
  FloorRun(const QString& program, BenchSimulator& simulator, const QString& accessCode, Delivery delivery,
           BenchRun::RowHandler onRow);
  // Ends the client, which has its input closed and quits.
  ~FloorRun();
  FloorRun(const FloorRun&) = delete;
  FloorRun& operator=(const FloorRun&) = delete;

  void Login();
  // Not timed: the way back to the next login.
  void Logout();
  void ReadConfiguration();
  // Writes what the last read read, as the window writes what it shows.
  void WriteConfiguration();

 private:
  // Runs one operation in the client and returns what it cost the client's process.
  Usage Run(const QByteArray& operation);
  void Measure(const QString& name, const QByteArray& operation, const WireTraffic& needed,
               double demandedPauses);

  QProcess process_;
  BenchSimulator& simulator_;
  Delivery delivery_;
  BenchRun::RowHandler onRow_;
};

}  // namespace kr4::bench
