#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "config/parameter_values.h"
#include "files/backup_names.h"
#include "operations/backup_keeper.h"

namespace kr4 {

// How taking a backup ended: the file's path, or why there is none (UTF-8 reason, in Polish).
struct BackupResult {
  std::optional<QString> path;
  QString failure;
};

// The names of the files in the folder (no folders), for the backups among them.
std::vector<std::string> FileNamesInFolder(const QString& folder);

// Saves the configuration the controller confirmed as a backup file in `folder`, owner-only
// (it holds the access code and the SIM PIN), and removes the oldest backups beyond the kept
// number, never the one just taken. A backup never replaces another: when its name is taken
// (another backup in the same second), it is named for the next free second. The window and
// the command line keep their backups alike.
BackupResult SaveConfigurationBackup(const QString& folder, const ParameterValues& confirmed,
                                     const Bytes& accessCode, const BackupName& name);

// Saves the log downloaded before an erase in `folder`, beside the backups, owner-only, as
// HistoryLogFileName names it for `time` and the port; never over another file (a name taken
// moves it to the next second).
BackupResult SaveHistoryLog(const QString& folder, const Bytes& fileBytes, const ClockTime& time,
                            const std::string& portName);

// The backups in a folder of the machine, as both faces keep them; the log before an erase is
// named for the port it came from.
class FolderBackups : public BackupKeeper {
 public:
  FolderBackups(QString folder, std::string portName) : folder_(std::move(folder)), portName_(std::move(portName)) {}
  KeptBackup KeepConfiguration(const ParameterValues& confirmed, const Bytes& accessCode,
                               const BackupName& name) override;
  KeptBackup KeepHistoryLog(const Bytes& fileBytes, const ClockTime& time) override;

 private:
  QString folder_;
  std::string portName_;
};

}  // namespace kr4
