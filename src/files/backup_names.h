#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/clock_time.h"

namespace kr4 {

// The work a backup of the controller's configuration is taken before.
enum class BackupOperation { kConfigurationWrite, kFirmwareUpdate, kHistoryErase };

// What a backup's file name says: when it was taken, before what, of which firmware.
struct BackupName {
  ClockTime time;
  BackupOperation operation = BackupOperation::kConfigurationWrite;
  std::string firmwareVersion;  // "2.0"; "nieznana" when the login did not tell it

  friend bool operator==(const BackupName&, const BackupName&) = default;
};

// The newest this many backups are kept; older ones go as a new one is taken.
inline constexpr std::size_t kBackupsKept = 100;

// "2024-03-05_07-08-09_zapis_2.0.kcf": the local time first, so the names sort by time. The
// version keeps its letters, digits, dots and dashes; anything else becomes a dash.
std::string BackupFileName(const BackupName& backup);

// "2024-03-05_07-08-09_historia_ttyUSB0.csv": the log downloaded before an erase, kept beside
// the backups and never taken for one. The port's name keeps its letters, digits, dots and
// dashes; anything else becomes a dash.
std::string HistoryLogFileName(const ClockTime& time, std::string_view portName);

// The firmware version of a login reply's text ("KR-4 v 2.0" gives "2.0"), as a backup names it.
std::string BackupVersion(std::string_view shownVersion);

// Nothing for a name BackupFileName does not give: such a file is no backup.
std::optional<BackupName> ParseBackupFileName(std::string_view fileName);

// "zapis konfiguracji", "aktualizacja firmware", "kasowanie historii".
std::string BackupOperationText(BackupOperation operation);
// "2024-03-05 07:08:09".
std::string BackupTimeText(const ClockTime& time);

// The backups among the names, newest first; other names are left out.
std::vector<std::string> BackupsNewestFirst(const std::vector<std::string>& fileNames);
// The backups to remove so that `kept` stay: the one just taken and the newest of the others.
// The one just taken stays even when others are dated later (the PC's clock was once ahead).
// Other names are no backups and are never among them.
std::vector<std::string> BackupsBeyond(const std::vector<std::string>& fileNames,
                                       const std::string& justTaken, std::size_t kept);

}  // namespace kr4
