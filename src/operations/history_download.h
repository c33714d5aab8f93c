#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/clock_time.h"
#include "history/history_header.h"
#include "history/history_record.h"
#include "operations/outcome_texts.h"

namespace kr4 {

// The controller sends its entries back to back, 12 bytes each (25 ms at 4800 baud); a
// silence this long means it has stopped answering.
inline constexpr std::chrono::milliseconds kHistorySilence{3000};
// Each entry is 8 bytes of the log; the header counts the log in bytes.
inline constexpr int kLogBytesPerEntry = 8;

// One download of the controller's log as its replies come: the header, the entries, and the
// end or the acknowledged stop. It keeps what the view's text file and the CSV file are made
// of. Whoever hands it the replies hands on only those of a download it started: entries
// nobody asked for are no part of any log.
class HistoryDownload {
 public:
  enum class State { kIdle, kRunning, kComplete, kStopped };

  // A new download: what an earlier one gathered is dropped.
  void Begin();
  // No download: what the last one gathered belongs to a session that has ended.
  void Forget();
  State state() const { return state_; }
  bool Running() const { return state_ == State::kRunning; }
  // The header came but the end did not, or the end came before all the entries the header
  // announced (one lost on the line): the log is partial, whatever ended it.
  bool CutShort() const { return headerTaken_ && (state_ != State::kComplete || received_ < Announced()); }

  // The header's lines, or nothing for a header too short (nothing is read past its end).
  std::optional<HistoryHeader> TakeHeader(const Bytes& payload, const ClockTime& now);
  // The entry decoded, or nothing: the reply is too short, or its event has no line.
  // `counted` says whether it was a whole entry, which moves the download on.
  std::optional<HistoryEntry> TakeEntry(const Bytes& payload, bool* counted = nullptr);
  void TakeEnd();
  void TakeStop();

  // The lines the view shows: the header's, one per entry, and the end line once complete.
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::vector<HistoryEntry>& Entries() const { return entries_; }
  // Entries the header announced, and whole entries received (those without a line too).
  int Announced() const { return announcedBytes_ / kLogBytesPerEntry; }
  int Received() const { return received_; }

 private:
  State state_ = State::kIdle;
  std::vector<std::string> lines_;
  std::vector<HistoryEntry> entries_;
  int announcedBytes_ = 0;
  int received_ = 0;
  bool headerTaken_ = false;
};

}  // namespace kr4
