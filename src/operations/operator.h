#pragma once

#include <string>
#include <vector>

#include "common/bytes.h"
#include "config/parameter_table.h"
#include "config/parameter_values.h"

namespace kr4 {

// What a use case asks the operator before it goes on; each face words and asks it its own way.
enum class Question {
  kReadBeforeComparing,  // nothing is known of the controller's configuration: read it first?
  kGoOnWithoutBackup,    // no backup could be taken (the detail says why): go on without one?
  kEraseHistory,
  kUpdateFirmware,
  kChangePassword,
  kRestart,
  kZeroCounters,
};

// What a use case is doing while it shows its progress.
enum class Activity {
  kReading,            // the configuration, into the face
  kReadingToCompare,   // the configuration, for the differences before a write
  kReadingForBackup,   // the configuration, for the backup before work that can lose it
  kWriting,
  kReadingBack,        // the configuration just written, to check it
  kDownloadingHistory,
  kUpdatingFirmware,
};

// The operator as a use case meets them: the window shows dialogs and its progress panel,
// kr4ctl asks on the terminal, draws a bar and prints lines.
class Operator {
 public:
  virtual ~Operator() = default;

  // True to go on. `detail` is the question's particular (why there is no backup), or empty.
  // A face whose cases ask nothing (the window's login) answers no to what it was never asked.
  virtual bool Confirm(Question /*question*/, const std::string& /*detail*/) { return false; }
  // The differences a write would make, shown before it: true to write. A face that runs no
  // write approves none.
  virtual bool ApproveDifferences(const std::vector<ValueDifference>& /*differences*/) { return false; }
  // A transfer of the configuration begins: its first request goes out next. The window holds
  // its controls in the transfer's state from here.
  virtual void ActivityBegins(Activity /*activity*/) {}
  // Before each read request of a configuration transfer goes out: the window lets what is
  // waiting run first.
  virtual void BeforeRequest() {}
  // Progress in percent, 0 to 100, after each exchange; the face may stop the work here. A face
  // whose cases show no progress leaves it out.
  virtual void Progress(Activity /*activity*/, int /*percent*/) {}
  // The activity's progress is no longer shown.
  virtual void ProgressEnded() {}
  // The controller acknowledged the write of the parameter with the payload `sent`.
  virtual void ParameterWritten(const Parameter& /*parameter*/, const Bytes& /*sent*/) {}
  // The read-back was compared with what was sent (no mismatch: it holds all of it); its
  // outcome is told next.
  virtual void ReadBackCompared(const std::vector<ValueDifference>& /*mismatches*/) {}
  // A backup was taken before the work that can lose what the controller holds.
  virtual void BackupTaken(const std::string& /*path*/) {}
  // An outcome to tell (information), and a failure to warn of; both UTF-8.
  virtual void Tell(const std::string& text) = 0;
  virtual void Warn(const std::string& text) = 0;
};

}  // namespace kr4
