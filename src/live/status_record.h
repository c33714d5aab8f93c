#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "common/clock_time.h"
#include "live/status_changes.h"
#include "session/status_reply.h"

namespace kr4 {

// One status reply as it came: the computer's local time, the time on the line (the link's
// ticks, which no clock change moves) and what the controller reported.
struct StatusSample {
  std::uint64_t number = 0;  // of the session's replies, from 0; dropped ones keep theirs
  ClockTime time;
  std::chrono::milliseconds lineTime{0};
  StatusReply reply;
};

// A change as the list shows it: the reply that first showed it and what changed.
struct NamedChange {
  std::uint64_t replyNumber = 0;
  ClockTime time;
  std::chrono::milliseconds lineTime{0};
  StatusChange change;
};

// A day of polls at 1.5 s.
inline constexpr std::size_t kKeptStatusReplies = 24 * 60 * 60 * 2 / 3;

// Every status reply of one session with its time, and the changes of the session, each named
// at the reply that first showed it; the first reply is the starting point and names none.
// Bounded: past `capacity` replies the oldest go, with the changes they showed, and are
// counted. Nothing here reads a clock: the times come with each reply.
class StatusRecord {
 public:
  explicit StatusRecord(std::size_t capacity = kKeptStatusReplies)
      : capacity_(std::max<std::size_t>(capacity, 1)) {}

  // Where the face knows the daily limits, the SMS and calls name them from the next reply on.
  void SetDailyLimits(const DailyLimits& limits) { limits_ = limits; }

  // Keeps the reply; the changes it shows, already kept, are returned.
  std::vector<NamedChange> Add(const ClockTime& time, std::chrono::milliseconds lineTime,
                               const StatusReply& reply);

  const std::deque<StatusSample>& Samples() const { return samples_; }
  const std::deque<NamedChange>& Changes() const { return changes_; }
  // Replies of this session no longer kept, and the changes that went with them.
  std::uint64_t DroppedReplies() const { return droppedReplies_; }
  std::uint64_t DroppedChanges() const { return droppedChanges_; }
  std::size_t Capacity() const { return capacity_; }

 private:
  std::size_t capacity_;
  DailyLimits limits_;
  std::deque<StatusSample> samples_;
  std::deque<NamedChange> changes_;
  std::optional<StatusReply> last_;
  std::uint64_t nextNumber_ = 0;
  std::uint64_t droppedReplies_ = 0;
  std::uint64_t droppedChanges_ = 0;
};

}  // namespace kr4
