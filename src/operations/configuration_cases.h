#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/clock_time.h"
#include "config/parameter_values.h"
#include "files/backup_names.h"
#include "operations/backup_keeper.h"
#include "operations/configuration_transfer.h"
#include "operations/controller_line.h"
#include "operations/operator.h"

namespace kr4 {

// The configuration's use cases, as the window and kr4ctl both run them on one line. A
// request the controller leaves unanswered, or a port lost, ends a case early: the line has
// noted why and told its watcher, and notes how far the step under way had got.
struct ConfigurationWork {
  ControllerLine& line;
  ConfigurationTransfer& transfer;
  Operator& person;
  BackupKeeper& backups;
  std::function<ClockTime()> localTime;
};

// Hands the line's parameter replies to the transfer; `shown` hears each value read, with the
// reply it came in, for a face that shows it.
using ShowReadValue = std::function<void(const ConfigurationTransfer::ReadValue& read, const Bytes& reply)>;
void TakeParameterReplies(ControllerLine& line, ConfigurationTransfer& transfer, ShowReadValue shown = {});

// Reads the 20 parameters into the transfer's confirmed values, with the progress shown as
// `activity`. False when a read went unanswered.
bool ReadConfiguration(ConfigurationWork& work, Activity activity);

// Keeps a backup of the configuration the controller confirmed before the work `operation`
// names, reading it first when nothing is known yet. When none can be taken the operator is
// asked whether to go on without one. True when the work may go on; `failure` then stays
// empty, else it says why no backup was taken (empty when a read was cut short).
bool KeepBackupBefore(ConfigurationWork& work, BackupOperation operation, std::string& failure);

struct WriteRequest {
  // The 20 payloads to send, built and checked by the face (it has told a refusal); asked
  // again after the questions, since the window's fields may change while one is open.
  std::function<std::optional<ParameterValues>()> payloads;
  // The write is read back and compared with what was sent.
  bool readBack = true;
  // Only the differences: nothing is written (kr4ctl's --dry-run).
  bool compareOnly = false;
};

struct WriteOutcome {
  enum class End {
    kRefused,      // the payloads were refused: nothing was sent
    kDeclined,     // the operator said no: nothing was changed
    kNoBackup,     // no backup, and no going on without one: nothing was changed
    kCompared,     // compareOnly: the differences are known, nothing was written
    kCutShort,     // the line failed under a read or the write, or the session had ended
    kWritten,      // written, not read back
    kVerified,     // written and read back alike
    kMismatched,   // written, and the controller holds other values than were sent
  };
  End end = End::kRefused;
  std::vector<ValueDifference> differences;  // the controller's values against the new ones
  std::string backupFailure;                 // kNoBackup: why there is none
  ParameterValues sent;                      // what the controller acknowledged
  std::vector<ValueDifference> mismatches;   // kMismatched: sent against held
};

// The configuration write: the payloads checked as typing checks them, the controller's
// configuration read when unknown, the differences shown and approved, a backup, the write,
// and the read-back with its mismatches. The operator is told the read-back's outcome.
WriteOutcome WriteConfiguration(ConfigurationWork& work, const WriteRequest& request);

}  // namespace kr4
