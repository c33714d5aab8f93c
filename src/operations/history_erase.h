#pragma once

#include <string>

#include "operations/backup_keeper.h"
#include "operations/configuration_cases.h"
#include "operations/history_download.h"

namespace kr4 {

// The whole log just downloaded, kept beside the backups as a CSV file before an erase
// destroys it. The operator is told where.
KeptBackup KeepLogBeforeErase(ConfigurationWork& work, const HistoryDownload& log);

enum class EraseEnd {
  kDeclined,  // the operator said no: nothing was erased
  kNoBackup,  // no backup of the configuration, and no going on without one
  kCutShort,  // the line failed, or the session had ended meanwhile
  kErased,
};

// The erase of the controller's log, once the face has the log kept: the question, a backup
// of the configuration, the erase and its acknowledgement, told to the operator. `failure`
// says why no backup was taken (kNoBackup).
EraseEnd EraseTheHistory(ConfigurationWork& work, std::string& failure);

}  // namespace kr4
