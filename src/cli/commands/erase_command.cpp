#include "cli/commands/commands.h"
#include "operations/history_erase.h"
#include "operations/outcome_texts.h"

namespace kr4 {

// The log the erase destroys is kept first, as the window offers to download it; without the
// whole log kept nothing is erased.
int RunErase(CommandRun& run) {
  if (!DownloadWholeLog(run, kNothingErasedText)) {
    return kExitFailed;
  }
  ConfigurationWork work = run.Work();
  const KeptBackup kept = KeepLogBeforeErase(work, run.history.Download());
  if (!kept.path) {
    run.report.NoteProblem(kept.failure + " " + kNothingErasedText);
    return kExitFailed;
  }
  run.report.Detail(QStringLiteral("historyFile"), QString::fromStdString(*kept.path));
  std::string noBackup;
  switch (EraseTheHistory(work, noBackup)) {
    case EraseEnd::kErased:
      return kExitDone;
    case EraseEnd::kNoBackup:
      run.report.NoteProblem(NoBackupText(noBackup));
      return kExitFailed;
    case EraseEnd::kDeclined:
    case EraseEnd::kCutShort:
      break;
  }
  return kExitFailed;
}

}  // namespace kr4
