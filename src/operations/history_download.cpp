/*
 * Gathers one log download from decoded replies: the header sets the expected size, entries add
 * lines and records, and the end or a stop fixes the final state. These methods do not check that
 * a download is running; the caller does.
 */
#include "operations/history_download.h"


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
  // Counted before decoding, so an entry whose event has no line still counts. With 80 bytes
  // announced, 10 whole entries complete the log even if only 9 gave lines.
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

}  // namespace kr4
