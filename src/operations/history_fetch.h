#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "common/clock_time.h"
#include "history/history_header.h"
#include "history/history_record.h"
#include "operations/controller_line.h"
#include "operations/history_download.h"
#include "operations/operator.h"

namespace kr4 {

// The controller needs a moment before it starts sending its log: eleven pauses of 100 ms,
// with what is waiting handled between them.
inline constexpr int kPausesBeforeHistory = 11;
inline constexpr std::chrono::milliseconds kPauseBeforeHistory{100};

// How a download ended.
enum class DownloadEnd {
  kComplete,
  kStopped,     // the controller acknowledged a stop
  kUnanswered,  // no header came (the line has heard it unanswered), or the entries fell silent
};

// The download of the controller's log, as the window runs it from its event loop and kr4ctl
// to its end: the pause, the start request, the header, the entries, the end or the
// acknowledged stop, and the watch that ends a download whose entries fall silent for
// kHistorySilence of the line's time. It takes the line's replies of the log: entries that
// come outside a download are marked ignored, never kept.
class HistoryFetch {
 public:
  // What the face shows of the log as it comes.
  class Watcher {
   public:
    virtual ~Watcher() = default;
    // The pause is over: the start request goes out now.
    virtual void StartGoesOut() {}
    virtual void HeaderCame(const HistoryHeader& /*header*/) {}
    // A whole entry; nothing when its event has no line.
    virtual void EntryCame(const std::optional<HistoryEntry>& /*entry*/) {}
    virtual void Ended(DownloadEnd /*end*/) {}
  };

  HistoryFetch(ControllerLine& line, Operator& person, std::function<ClockTime()> localTime);
  HistoryFetch(const HistoryFetch&) = delete;
  HistoryFetch& operator=(const HistoryFetch&) = delete;

  void SetWatcher(Watcher* watcher) { watcher_ = watcher; }

  // Starts a download: what an earlier one gathered is dropped. Returns once the header came
  // (true) or its wait went unanswered (false); the entries then come from the event loop.
  bool Start();
  // The operator's stop: asked of the controller after each entry until it acknowledges.
  void Stop();
  // The session ended under the download (a logout, a lost port, a firmware update): it
  // stops where it got, keeping what came, with no silence to report and nothing told.
  void EndQuietly();
  bool Running() const { return download_.Running(); }
  // Starts a download and handles the line's events until it has ended; `stopWanted` is
  // asked between two passes whether the operator wants it stopped, which asks it of the
  // controller once.
  DownloadEnd RunToEnd(const std::function<bool()>& stopWanted);

  const HistoryDownload& Download() const { return download_; }
  // The log belongs to a session that has ended.
  void Forget();
  // How much of the announced log came, for a failure's message; empty unless cut short.
  std::string CutShortText() const;

 private:
  void TakeHeader(const Bytes& payload);
  void TakeEntry(const Bytes& payload);
  // `warning`, when not empty, is told after the progress ends and before the watcher hears.
  void End(DownloadEnd end, const std::string& warning = {});
  void WatchSilence();
  void ShowProgress();

  ControllerLine& line_;
  Operator& person_;
  std::function<ClockTime()> localTime_;
  Watcher* watcher_ = nullptr;
  HistoryDownload download_;
  std::optional<std::chrono::milliseconds> lastNews_;  // watched from the header on
  bool stopAsked_ = false;
  DownloadEnd end_ = DownloadEnd::kUnanswered;
};

}  // namespace kr4
