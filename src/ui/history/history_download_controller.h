#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/bytes.h"
#include "common/clock_time.h"
#include "history/history_record.h"
#include "operations/history_download.h"

class QStatusBar;
class QTextEdit;
class QTimer;
class QWidget;

namespace kr4 {

class ClampedGauge;
class ConfigurationBackups;
class ExceptionHook;
class HistoryLineFeed;
class SessionController;
class SessionLine;
class UiServices;

// The controller's event and temperature log coming into the history view: the download
// line by line, STOP, the silence watch, and the erase, which asks first and takes a backup
// of the configuration before it.
class HistoryDownloadController : public QObject {
  Q_OBJECT

 public:
  struct Environment {
    QWidget& window;
    QStatusBar& statusLine;
    QTextEdit& view;      // trm
    ClampedGauge& gauge;  // TempBar
    SessionController& session;
    SessionLine& line;
    UiServices& services;
    ExceptionHook& hook;
    ConfigurationBackups& backups;
    std::function<ClockTime()> localTime;
  };

  explicit HistoryDownloadController(Environment environment);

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
  // The last download: its entries as they arrived, those without a line left out, and
  // whether it came short.
  const HistoryDownload& Download() const { return download_; }
  const std::vector<HistoryEntry>& Entries() const { return download_.Entries(); }
  // Every line received so far into the view, for a file or the printer.
  void ShowAllLines();
  // The view was saved to a file: a whole log needs no download before the erase.
  void LogSaved() { historySaved_ = historyComplete_; }

  void StartHistoryDownload();
  void StopHistoryDownload();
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
  // A download whose controller falls silent between entries would otherwise wait for ever
  // without a word: after a pause far longer than an entry takes, the operator is told.
  void WatchHistory();
  void HistoryFellSilent();
  // A failure ended the download early: the status line says how much of the log came, and
  // so does the text returned for the failure's message.
  QString TellCutShort();
  // A new login: the view's log belongs to the session that downloaded it.
  void ForgetEarlierSessionsHistory();

  QWidget& window_;
  QStatusBar& statusLine_;
  QTextEdit& view_;
  ClampedGauge& gauge_;
  SessionController& session_;
  SessionLine& line_;
  UiServices& services_;
  ConfigurationBackups& backups_;
  std::function<ClockTime()> localTime_;
  QTimer* historyWatch_;
  HistoryLineFeed* historyLines_;
  bool historyStop_ = false;
  // Since the login: the whole log came to its end, and was then saved to a file.
  bool historyComplete_ = false;
  bool historySaved_ = false;
  HistoryDownload download_;
};

}  // namespace kr4
