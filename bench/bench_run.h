#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

#include "bench_simulator.h"
#include "delivery.h"
#include "usage_meter.h"
#include "wire_traffic.h"

namespace kr4 {
class MainWindow;
}

namespace kr4::bench {

class BenchServices;

// Quiet time around each operation: the simulator's log catches up, and no status request
// (due 1.5 s after the last exchange) falls into the next operation.
constexpr int kSettleMs = 200;
// The pause the controller needs after each acknowledged write.
constexpr double kSendAndWaitPause = 0.010;

// The names of the operations that the floor client runs too.
inline constexpr const char* kLoginOperation = "Login";
inline constexpr const char* kReadOperation = "Configuration read (20 parameters)";
inline constexpr const char* kWriteOperation = "Configuration write (20 parameters)";

// The name of the floor client's row for the window's operation: "Minimal client (floor): login".
QString FloorOperation(const QString& windowOperation);

// The whole commands, timed from their start to their end as a script runs them, and the floor
// client's runs that do the same exchanges as a process of its own.
inline constexpr const char* kCommandReadOperation =
    "kr4ctl read, start to exit: login, read (20 parameters), logout";
inline constexpr const char* kCommandWriteOperation =
    "kr4ctl write, start to exit: login, read, backup, write, read-back (20 + 20 + 20 parameters), logout";
// kr4ctl writes this many controllers at once, each on a simulator of its own.
inline constexpr int kControllersAtOnce = 4;
// "kr4ctl write, start to exit, 4 controllers at once"
QString CommandWriteAtOnceOperation();
inline constexpr const char* kFloorReadProcessOperation =
    "Minimal client (floor), start to exit: login, read (20 parameters), logout";
inline constexpr const char* kFloorWriteProcessOperation =
    "Minimal client (floor), start to exit: login, read, write, read-back (20 + 20 + 20 parameters), logout";

// What the platform costs with nothing sent: rows held to no goal, shown beside the floor's so
// that the table tells how much of the window's and kr4ctl's CPU time no exchange causes.
inline constexpr const char* kQtStartOperation =
    "Qt program that only starts and ends (QCoreApplication and a serial port), start to exit, nothing sent";
inline constexpr const char* kRepaintOperation = "One repaint of the logged-in main window, nothing sent";

// One timed operation: what it cost and what it had to move over the line.
struct BenchRow {
  QString operation;
  // How many runs of the operation this row stands for (it is their median run).
  int runs = 1;
  WireTraffic traffic;
  // The pauses the protocol itself demands, in seconds.
  double demandedPauses = 0;
  // What the delivery itself adds, in seconds: the adapter's latency timer (Delivery::AdapterSeconds).
  double adapterDelay = 0;
  Usage usage;

  double LowerBound() const { return WireSeconds(traffic.bytes) + demandedPauses + adapterDelay; }
  // A cost of the platform alone (kQtStartOperation, kRepaintOperation): no wire to hold it to.
  bool NothingSent() const { return LowerBound() == 0; }
  double Ratio() const { return usage.wallSeconds / LowerBound(); }
};

// An operation that did not do what it should, or did it with other frames than it needs.
class BenchFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Drives the real main window through the six timed operations, the way an operator does,
// against the paced simulator with the given delivery. Hands each timed run to onRow as it ends.
// Throws BenchFailure.
class BenchRun {
 public:
  using RowHandler = std::function<void(const BenchRow&)>;

  BenchRun(MainWindow& window, BenchServices& services, BenchSimulator& simulator, Delivery delivery,
           QString workFolder, RowHandler onRow);

  void Login();
  // Not timed: the way back to the next login.
  void Logout();
  // The whole logged-in window painted once, as it is after each reply it shows; nothing sent.
  void RepaintWindow();
  void ReadConfiguration();
  // The write alone, with the read-back turned off.
  void WriteConfiguration();
  // The write and the read-back that checks it.
  void WriteConfigurationWithReadBack();
  // The simulator holds this many entries.
  void DownloadHistory(int entries);
  // receivedImage: where the simulator writes what its bootloader took.
  void UpdateFirmware(int dataBytes, const QString& receivedImage);

 private:
  template <typename Operation>
  void Measure(const QString& name, const WireTraffic& needed, double demandedPauses, Operation operation);
  void ExpectNoBox(const QString& operation) const;

  MainWindow& window_;
  BenchServices& services_;
  BenchSimulator& simulator_;
  Delivery delivery_;
  QString workFolder_;
  RowHandler onRow_;
};

}  // namespace kr4::bench
