/*
 * Holds received bytes in a queue of groups, each with the time from which it may be handed over.
 * Add extends the newest group or opens another, while TakeDueGroup and NextDue look only at the
 * oldest, so times given to Add must not go backwards.
 */
#include "core/adapter_buffer.h"

#include <stdexcept>
#include <utility>

namespace kr4::sim {

AdapterBuffer::AdapterBuffer(AdapterSettings settings) : settings_(settings) {
  if (settings_.groupSize == 0) {
    throw std::invalid_argument("an adapter group holds at least one byte");
  }
}

void AdapterBuffer::Add(std::uint8_t byte, Clock::time_point at) {
  if (groups_.empty() || NewestGroupClosedBy(at)) {
    groups_.push_back(Group{.bytes = {}, .due = at + settings_.latency});
  }
  Group& group = groups_.back();
  group.bytes.push_back(byte);
  if (group.bytes.size() == settings_.groupSize) {
    group.due = at;  // a full group does not wait for the timer
  }
}

void AdapterBuffer::Add(const Bytes& bytes, Clock::time_point at) {
  for (const std::uint8_t byte : bytes) {
    Add(byte, at);
  }
}

bool AdapterBuffer::NewestGroupClosedBy(Clock::time_point at) const {
  // With a latency of 16 ms, a group begun at 0 ms still takes a byte at 16 ms but not one at 17
  // ms.
  return !groups_.empty() && (groups_.back().bytes.size() == settings_.groupSize || at > groups_.back().due);
}

std::optional<Bytes> AdapterBuffer::TakeDueGroup(Clock::time_point now) {
  if (groups_.empty() || groups_.front().due > now) {
    return std::nullopt;
  }
  Bytes group = std::move(groups_.front().bytes);
  groups_.pop_front();
  return group;
}

std::optional<AdapterBuffer::Clock::time_point> AdapterBuffer::NextDue() const {
  if (groups_.empty()) {
    return std::nullopt;
  }
  return groups_.front().due;
}

}  // namespace kr4::sim
