#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/clock_time.h"
#include "history/history_record.h"
#include "operations/history_download.h"
#include "operations/history_fetch.h"
#include "operations/operator.h"

class QStatusBar;
class QTextEdit;
class QWidget;

namespace kr4 {

class ClampedGauge;
class ConfigurationController;
class ExceptionHook;
class HistoryLineFeed;
class SessionController;
class SessionLine;
class UiServices;

// The controller's event and temperature log coming into the history view: the shared
// download (its pause, STOP and silence watch) shown line by line, and the erase, which asks
// first and takes a backup of the configuration before it. The controller is the download's
// watcher and its operator: the view, the gauge, the status line and the window's boxes.
class HistoryDownloadController : public QObject, private HistoryFetch::Watcher, private Operator {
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
    ConfigurationController& configuration;  // the erase's backup and the window's questions of it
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
  const HistoryDownload& Download() const { return fetch_.Download(); }
  const std::vector<HistoryEntry>& Entries() const { return fetch_.Download().Entries(); }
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
  // What the download shows as it comes.
  void StartGoesOut() override;
  void HeaderCame(const HistoryHeader& header) override;
  void EntryCame(const std::optional<HistoryEntry>& entry) override;
  void Ended(DownloadEnd end) override;
  void EndHistory();
  void AcknowledgeHistoryStop();
  // The window leaves the download's state.
  void EndDownload();
  // The download asks nothing and shows its progress on the gauge as its entries come; its
  // one warning is the silence of a controller between entries, with how much of the log came.
  bool Confirm(Question question, const std::string& detail) override;
  bool ApproveDifferences(const std::vector<ValueDifference>& differences) override;
  void Progress(Activity /*activity*/, int /*percent*/) override {}
  void Tell(const std::string& text) override;
  void Warn(const std::string& text) override;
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
  ConfigurationController& configuration_;
  HistoryLineFeed* historyLines_;
  bool historyStop_ = false;
  // Since the login: the whole log came to its end, and was then saved to a file.
  bool historyComplete_ = false;
  bool historySaved_ = false;
  HistoryFetch fetch_;
};

}  // namespace kr4
