#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <vector>

#include "bench_run.h"

namespace kr4::bench {

// Whole programs timed from their start to their end, as a script runs them: kr4ctl's read
// and write of one controller and its write of several at once, and the floor client doing
// the same exchanges as a process of its own, its reference. Each runs under kr4-bench-time,
// which reports the program's wall time, and its CPU time and peak memory from wait4. Each
// run's frames are checked against the simulators' logs as the window's are; its rows are
// named by the k...ProcessOperation and kCommand... names.
class ProcessRun {
 public:
  struct Programs {
    QString timer;  // kr4-bench-time
    QString kr4ctl;
    QString floor;  // kr4-bench-floor
    QString qtStart;  // kr4-bench-qt-start
  };

  // kr4ctl gets the access code in its environment, and a data folder of its own under
  // workFolder for its backups.
  ProcessRun(Programs programs, BenchSimulator& simulator, QString accessCode, Delivery delivery,
             const QString& workFolder, BenchRun::RowHandler onRow);

  // `kr4ctl read --port P --output F.kcf`: saves the file the writes send.
  void Kr4ctlRead();
  // `kr4ctl write F.kcf --port P --yes`, which reads, saves a backup, writes and reads back.
  void Kr4ctlWrite();
  // The same write with a --port for each simulator, the first one's and the others'.
  void Kr4ctlWriteAtOnce(const std::vector<BenchSimulator*>& others);
  // kr4-bench-floor PORT CODE login read logout
  void FloorRead();
  // kr4-bench-floor PORT CODE login read write read logout
  void FloorWrite();
  // kr4-bench-qt-start, which sends nothing: the part of a command's cost that is Qt's start.
  void QtStartAlone();

 private:
  struct Finished {
    Usage usage;
    int exitCode = 0;
    QString output;  // standard output and error together
  };

  // Runs the program under the timer; throws BenchFailure when it cannot.
  Finished Run(const QString& program, const QStringList& arguments);
  // Runs the program against the simulators and hands on the row; the row's traffic is that of
  // the line with the longest lower bound, as the lines run side by side. Checks that every
  // line moved the frames needed and that the program ended with 0; returns what it printed.
  QString Measure(const QString& name, const std::vector<BenchSimulator*>& lines, const WireTraffic& needed,
                  double demandedPauses, const QString& program, const QStringList& arguments);
  // --port and the simulator's port, for each of the lines.
  QStringList PortArguments(const std::vector<BenchSimulator*>& lines) const;
  // Throws BenchFailure unless kr4ctl's output says that each of the controllers was written
  // and read back alike, and names a backup that is there.
  void ExpectWritten(const QString& name, const QString& output, std::size_t controllers) const;

  Programs programs_;
  BenchSimulator& simulator_;
  QString accessCode_;
  Delivery delivery_;
  QString configurationFile_;  // what kr4ctl read saved
  QString resultFile_;         // kr4-bench-time's line
  QProcessEnvironment environment_;
  BenchRun::RowHandler onRow_;
};

}  // namespace kr4::bench
