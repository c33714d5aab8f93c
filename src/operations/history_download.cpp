#include "operations/history_download.h"

#include "link/link.h"
#include "operations/device_commands.h"
#include "protocol/protocol.h"

namespace kr4 {

void HistoryDownload::Begin() {
  Forget();
  state_ = State::kRunning;
}

void HistoryDownload::Forget() {
  state_ = State::kIdle;
  lines_.clear();
  entries_.clear();
  announcedBytes_ = 0;
  received_ = 0;
  headerTaken_ = false;
}

std::optional<HistoryHeader> HistoryDownload::TakeHeader(const Bytes& payload, const ClockTime& now) {
  std::optional<HistoryHeader> header = DecodeHistoryHeader(payload, now);
  if (!header) {
    return std::nullopt;
  }
  lines_.insert(lines_.end(), header->lines.begin(), header->lines.end());
  announcedBytes_ = header->gaugeMaximum;
  headerTaken_ = true;
  return header;
}

std::optional<HistoryEntry> HistoryDownload::TakeEntry(const Bytes& payload, bool* counted) {
  const bool whole = IsHistoryRecordComplete(payload);
  if (counted != nullptr) {
    *counted = whole;
  }
  if (!whole) {
    return std::nullopt;
  }
  ++received_;
  std::optional<HistoryEntry> entry = DecodeHistoryEntry(payload);
  if (entry) {
    lines_.push_back(HistoryViewLine(*entry).text);
    entries_.push_back(*entry);
  }
  return entry;
}

void HistoryDownload::TakeEnd() {
  lines_.push_back(HistoryEndLine().text);
  state_ = State::kComplete;
}

void HistoryDownload::TakeStop() { state_ = State::kStopped; }

DownloadEnd RunHistoryDownload(Link& link, HistoryDownload& download,
                               const std::function<void(int received, int announced)>& progress) {
  using Clock = std::chrono::steady_clock;
  download.Begin();
  link.Pause(kPauseBeforeHistory);
  link.SendRequest(request::kHistoryStart, Bytes{payload::kHistoryStart});
  if (!link.WaitForReply(kHistoryWait, request::kHistoryStart)) {
    download.TakeStop();
    return DownloadEnd::kUnanswered;
  }
  int received = -1;
  Clock::time_point lastNews = Clock::now();
  while (download.Running()) {
    if (download.Received() != received) {
      received = download.Received();
      lastNews = Clock::now();
      progress(received, download.Announced());
    } else if (Clock::now() - lastNews >= kHistorySilence) {
      download.TakeStop();
      return DownloadEnd::kUnanswered;
    }
    link.AwaitEvents();  // the link's tick wakes it at least every 100 ms
  }
  progress(download.Received(), download.Announced());
  return download.state() == HistoryDownload::State::kComplete ? DownloadEnd::kComplete : DownloadEnd::kStopped;
}

std::string PartialHistoryText(const HistoryDownload& download) {
  return "Przerwano: " + std::to_string(download.Received()) + " z " + std::to_string(download.Announced());
}

std::string CutShortHistoryText(const HistoryDownload& download) {
  return "Przerwano pobieranie historii: odebrano " + std::to_string(download.Received()) + " z " +
         std::to_string(download.Announced()) + " zdarzeń.";
}

}  // namespace kr4
