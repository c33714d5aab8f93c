/*
 * Drives a log download over the line: Start sends the request and waits, and the reply handlers
 * then feed the download and report progress. The line's tick watches for silence between replies.
 * A caller may return to its own event loop after Start, or use RunToEnd, which handles events
 * until the download stops running. Completion, an acknowledged stop and a silence all pass
 * through End, which tells the operator and the watcher.
 */
#include "operations/history_fetch.h"

#include "link/link.h"
#include "operations/device_commands.h"
#include "operations/outcome_texts.h"
#include "protocol/protocol.h"

namespace kr4 {

HistoryFetch::HistoryFetch(ControllerLine& line, Operator& person, std::function<ClockTime()> localTime)
    : line_(line), person_(person), localTime_(std::move(localTime)) {
  // These handlers and the tick watch capture this, so the line must not call them once this
  // object is gone.
  line_.HandleReplies(ReplyType::kHistoryHeader, [this](std::uint8_t, const Bytes& payload) { TakeHeader(payload); });
  line_.HandleReplies(ReplyType::kHistoryEntry, [this](std::uint8_t, const Bytes& payload) { TakeEntry(payload); });
  line_.HandleReplies(ReplyType::kHistoryEnd, [this](std::uint8_t, const Bytes&) {
    if (download_.Running()) {
      download_.TakeEnd();
      End(DownloadEnd::kComplete);
    }
  });
  line_.HandleReplies(ReplyType::kHistoryStopped, [this](std::uint8_t, const Bytes&) {
    if (download_.Running()) {
      download_.TakeStop();
      End(DownloadEnd::kStopped);
    }
  });
  line_.OnTick([this] { WatchSilence(); });
}

bool HistoryFetch::Start() {
  download_.Begin();
  // With no time set, WatchSilence stays off until a header or whole entry arrives; until then the
  // longer kHistoryWait applies.
  lastNews_.reset();
  stopAsked_ = false;
  // RunToEnd returns this value if the download ends without End, as it does through EndQuietly.
  end_ = DownloadEnd::kUnanswered;
  Link& link = line_.link();
  for (int pause = 0; pause < kPausesBeforeHistory; ++pause) {
    link.Pause(kPauseBeforeHistory);
    link.HandlePendingEvents();
  }
  if (watcher_ != nullptr) {
    watcher_->StartGoesOut();
  }
  link.SendRequest(request::kHistoryStart, Bytes{payload::kHistoryStart});
  if (!link.WaitForReply(kHistoryWait, request::kHistoryStart)) {
    // Events handled during the wait may already have ended the download, and its end must not be
    // reported twice.
    if (download_.Running()) {
      download_.TakeStop();
      End(DownloadEnd::kUnanswered);
    }
    return false;
  }
  return true;
}

// Sends nothing itself: TakeEntry sends the request after the next whole entry, and again after
// each further one until the download ends.
void HistoryFetch::Stop() { stopAsked_ = true; }

// Leaves out the progress end, the warning and the watcher's call that End would make.
void HistoryFetch::EndQuietly() {
  if (download_.Running()) {
    download_.TakeStop();
    lastNews_.reset();
  }
}

DownloadEnd HistoryFetch::RunToEnd(const std::function<bool()>& stopWanted) {
  if (!Start()) {
    return DownloadEnd::kUnanswered;
  }
  bool stopSent = false;
  // The reply handlers and the silence watch, run while events are awaited, are what make this
  // false.
  while (download_.Running()) {
    if (!stopSent && stopWanted && stopWanted()) {
      // Once, between two passes: the controller finishes the entries under way and says so.
      stopSent = true;
      line_.link().SendRequest(request::kHistoryStop, Bytes{payload::kHistoryStop});
    }
    line_.link().AwaitEvents();  // the line's tick wakes it at least every 100 ms
  }
  return end_;
}

void HistoryFetch::Forget() {
  download_.Forget();
  lastNews_.reset();
}

std::string HistoryFetch::CutShortText() const {
  return download_.CutShort() ? CutShortHistoryText(download_) : std::string();
}

void HistoryFetch::TakeHeader(const Bytes& payload) {
  if (!download_.Running()) {
    return;
  }
  const std::optional<HistoryHeader> header = download_.TakeHeader(payload, localTime_());
  if (!header) {
    return;  // too short to hold the size: nothing is read past its end
  }
  lastNews_ = line_.LinkTime();
  if (watcher_ != nullptr) {
    watcher_->HeaderCame(*header);
  }
  ShowProgress();
}

void HistoryFetch::TakeEntry(const Bytes& payload) {
  if (!download_.Running()) {
    line_.MarkReplyIgnored();  // nobody asked for it: neither shown nor kept
    return;
  }
  bool counted = false;
  const std::optional<HistoryEntry> entry = download_.TakeEntry(payload, &counted);
  if (!counted) {
    return;  // too short to be an entry
  }
  lastNews_ = line_.LinkTime();
  if (watcher_ != nullptr) {
    watcher_->EntryCame(entry);
  }
  ShowProgress();
  if (stopAsked_) {
    line_.link().SendRequest(request::kHistoryStop, Bytes{payload::kHistoryStop});
  }
}

void HistoryFetch::WatchSilence() {
  // The limit itself is still allowed: at 3000 ms nothing happens, and the next 100 ms tick, at
  // 3100 ms, ends the download.
  if (!download_.Running() || !lastNews_ || line_.LinkTime() - *lastNews_ <= kHistorySilence) {
    return;
  }
  // Stopped first, so entries that still arrive are marked ignored instead of joining the log.
  download_.TakeStop();
  line_.NoteFailure(kNoReplyText);
  line_.EndSession();
  // The warning before the watcher hears the end: the window shows it, then logs out.
  End(DownloadEnd::kUnanswered, std::string(kNoReplyText) + "\n" + CutShortHistoryText(download_));
}

void HistoryFetch::ShowProgress() {
  const int announced = download_.Announced();
  // An empty log shows 100 and avoids dividing by zero. Otherwise the division rounds down: 3 of 8
  // entries give 37.
  person_.Progress(Activity::kDownloadingHistory, announced == 0 ? 100 : download_.Received() * 100 / announced);
}

// Callers move the download out of its running state first, so replies or ticks handled during the
// warning cannot end it a second time.
void HistoryFetch::End(DownloadEnd end, const std::string& warning) {
  end_ = end;
  lastNews_.reset();
  person_.ProgressEnded();
  if (!warning.empty()) {
    person_.Warn(warning);
  }
  if (watcher_ != nullptr) {
    watcher_->Ended(end);
  }
}

}  // namespace kr4
