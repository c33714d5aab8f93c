#pragma once

#include <optional>
#include <string>

#include "common/bytes.h"
#include "common/clock_time.h"
#include "config/parameter_values.h"
#include "files/backup_names.h"

namespace kr4 {

// How taking a backup ended: the file's path, or why there is none (UTF-8, in Polish).
struct KeptBackup {
  std::optional<std::string> path;
  std::string failure;
};

// Where the backups go before work that can lose what the controller holds: the machine's
// backup folder for both faces (platform/host), a list in the tests.
class BackupKeeper {
 public:
  virtual ~BackupKeeper() = default;
  // The configuration the controller confirmed, with the session's access code.
  virtual KeptBackup KeepConfiguration(const ParameterValues& confirmed, const Bytes& accessCode,
                                       const BackupName& name) = 0;
  // The log downloaded before an erase, as a file's bytes.
  virtual KeptBackup KeepHistoryLog(const Bytes& fileBytes, const ClockTime& time) = 0;
};

}  // namespace kr4
