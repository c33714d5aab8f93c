#include "cli/commands/commands.h"
#include "cli/interrupt_watch.h"
#include "history/history_csv_file.h"
#include "history/history_text_file.h"
#include "link/port_error.h"
#include "operations/outcome_texts.h"

namespace kr4 {

namespace {

// How much of the announced log came, once the header has said how much would, and what was
// therefore not done.
std::string CameShortText(const CommandRun& run, const std::string& whatIsKept) {
  const std::string cutShort = run.history.CutShortText();
  return cutShort.empty() ? whatIsKept : cutShort + " " + whatIsKept;
}

}  // namespace

bool DownloadWholeLog(CommandRun& run, const std::string& whatIsKept) {
  DownloadEnd end = DownloadEnd::kUnanswered;
  try {
    // An interrupt stops the download as the window's stop does, between two entries.
    end = run.history.RunToEnd([] { return InterruptRequested(); });
  } catch (const PortError&) {
    run.cutShort = CameShortText(run, whatIsKept);  // the port went mid-download
    throw;
  }
  const HistoryDownload& download = run.history.Download();
  if (InterruptRequested()) {
    run.cutShort = PartialHistoryText(download) + ". " + whatIsKept;
  }
  StopIfInterrupted();
  run.report.Detail(QStringLiteral("entries"), download.Received());
  run.report.Detail(QStringLiteral("announced"), download.Announced());
  switch (end) {
    case DownloadEnd::kUnanswered:
      run.line.NoteFailure(kNoReplyText);
      run.cutShort = CameShortText(run, whatIsKept);
      return false;
    case DownloadEnd::kStopped:
      run.report.NoteProblem(HistoryStoppedText(download) + whatIsKept);
      return false;
    case DownloadEnd::kComplete:
      break;
  }
  // An end after fewer entries than announced (some lost on the line) leaves a partial log
  // too; kept, it would pass for the whole one.
  if (download.CutShort()) {
    run.report.NoteProblem(CutShortHistoryText(download) + " " + whatIsKept);
    return false;
  }
  return true;
}

int RunHistory(CommandRun& run) {
  if (!DownloadWholeLog(run, "Nic nie zapisano.")) {
    return kExitFailed;
  }
  const std::string& output = run.options().output;
  const HistoryDownload& download = run.history.Download();
  const bool csv = output.size() >= 4 &&
                   QString::fromStdString(output).endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
  const Bytes bytes = csv ? HistoryCsvFileBytes(download.Entries()) : HistoryTextFileBytes(download.Lines());
  if (!SaveCommandFile(run.report, output, bytes, false)) {
    return kExitFailed;
  }
  run.report.Say("Zapisano historię (" + std::to_string(download.Received()) + " zdarzeń) w pliku " + output);
  return kExitDone;
}

}  // namespace kr4
