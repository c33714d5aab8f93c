/*
 * Numbers each reply, compares it with the one before, then trims the oldest replies and their
 * changes to the capacity.
 */
#include "live/status_record.h"

namespace kr4 {

std::vector<NamedChange> StatusRecord::Add(const ClockTime& time, std::chrono::milliseconds lineTime,
                                           const StatusReply& reply) {
  const std::uint64_t number = nextNumber_++;
  std::vector<NamedChange> named;
  if (last_) {
    for (StatusChange& change : StatusChanges(*last_, reply, limits_)) {
      named.push_back({number, time, lineTime, std::move(change)});
    }
  }
  last_ = reply;
  samples_.push_back({number, time, lineTime, reply});
  changes_.insert(changes_.end(), named.begin(), named.end());
  while (samples_.size() > capacity_) {
    samples_.pop_front();
    ++droppedReplies_;
  }
  // Samples are never empty here, since the capacity is at least 1. A change goes once its reply's
  // number is below the oldest kept.
  const std::uint64_t oldestKept = samples_.front().number;
  while (!changes_.empty() && changes_.front().replyNumber < oldestKept) {
    changes_.pop_front();
    ++droppedChanges_;
  }
  return named;
}

}  // namespace kr4
