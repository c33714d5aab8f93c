#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "common/bytes.h"
#include "history/history_csv_file.h"
#include "history/history_record.h"
#include "operations/history_download.h"

class QPrinter;
class QTimer;

namespace kr4 {

class ConfigurationBackups;
class FileAccess;
class HistoryLineFeed;
class SessionController;
struct MainWindowControls;

// The controller's event and temperature log: the download into the history view, line by
// line, STOP, the silence watch, the text and CSV files, the printout and its preview, and
// the erase, which asks first and takes a backup of the configuration before it.
class HistoryController : public QObject {
  Q_OBJECT

 public:
  HistoryController(SessionController& session, FileAccess& files, ConfigurationBackups& backups);

  // True from STOP's press until the download ends: every entry then asks the controller
  // to stop.
  bool HistoryStop() const { return historyStop_; }
  // START to the end or the acknowledged stop: STOP is enabled exactly then.
  bool Downloading() const;
  // What closing the window now would cut short, as a question; nothing when no download runs.
  std::optional<QString> QuestionBeforeClosing() const;
  // The program ends: the controller is asked to stop streaming its log into a closed line.
  void CutShort();
  // The port is gone: no silence is reported and the lines received so far are shown.
  void StopWatching();
  // The entries of the last download as they arrived, those without a line left out.
  const std::vector<HistoryEntry>& Entries() const { return download_.Entries(); }
  // Before the chart: a partial log is charted only when the operator says so.
  bool MayChart();

  void StartHistoryDownload();
  void StopHistoryDownload();
  void SaveHistoryToFile();
  void PrintHistory();
  void PreviewHistoryPrint();
  void EraseHistory();

 private:
  // The status line's message; an empty one clears it.
  void ShowStatusMessage(const QString& message);
  void ShowHistoryHeader(const Bytes& payload);
  void ShowHistoryEntry(const Bytes& payload);
  void EndHistory();
  void AcknowledgeHistoryStop();
  // The window leaves the download's state.
  void EndDownload();
  void SaveHistoryFile(const QString& path);
  void SaveCsvFile(const QString& path, CsvStyle style);
  // The view's lines on the printer; an error box when the printer takes no job.
  void PrintViewOn(QPrinter& printer);
  // A download whose controller falls silent between entries would otherwise wait for ever
  // without a word: after a pause far longer than an entry takes, the operator is told.
  void WatchHistory();
  void HistoryFellSilent();
  // A failure ended the download early: the status line says how much of the log came, and
  // so does the text returned for the failure's message.
  QString TellCutShort();
  // A new login: the view's log belongs to the session that downloaded it.
  void ForgetEarlierSessionsHistory();
  // True when the log is whole, or partial and the operator answers `question` with yes.
  bool UsePartialLog(const QString& question);

  SessionController& session_;
  FileAccess& files_;
  ConfigurationBackups& backups_;
  const MainWindowControls& c_;
  QTimer* historyWatch_;
  HistoryLineFeed* historyLines_;
  bool historyStop_ = false;
  // Since the login: the whole log came to its end, and was then saved to a file.
  bool historyComplete_ = false;
  bool historySaved_ = false;
  HistoryDownload download_;
};

}  // namespace kr4
