/*
 * Saves a downloaded log as CSV and, in a separate call, erases the controller's log after a
 * confirmation and a configuration backup.
 */
#include "operations/history_erase.h"

#include "history/history_csv_file.h"
#include "operations/device_commands.h"
#include "operations/outcome_texts.h"

namespace kr4 {

KeptBackup KeepLogBeforeErase(ConfigurationWork& work, const HistoryDownload& log) {
  const KeptBackup kept = work.backups.KeepHistoryLog(HistoryCsvFileBytes(log.Entries()), work.localTime());
  if (kept.path) {
    work.person.Tell(HistoryKeptText(log.Received(), *kept.path));
  }
  return kept;
}

EraseEnd EraseTheHistory(ConfigurationWork& work, std::string& failure) {
  // Cleared because its emptiness later decides between kCutShort and kNoBackup; old text would
  // give the wrong result.
  failure.clear();
  if (!work.person.Confirm(Question::kEraseHistory, {})) {
    return EraseEnd::kDeclined;
  }
  if (!KeepBackupBefore(work, BackupOperation::kHistoryErase, failure)) {
    return failure.empty() ? EraseEnd::kCutShort : EraseEnd::kNoBackup;
  }
  // The questions let the window run: the session may have ended meanwhile.
  if (!work.line.LoggedIn() || !work.line.link().CanStartWaitedRequest() || !EraseHistory(work.line.link())) {
    // Also reached when the erase was sent but not acknowledged, so this result does not prove the
    // log is intact.
    return EraseEnd::kCutShort;
  }
  work.person.Tell(kHistoryErasedText);
  return EraseEnd::kErased;
}

}  // namespace kr4
