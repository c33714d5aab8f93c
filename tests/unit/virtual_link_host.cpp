/*
 * Events wait in a map ordered by due time. HandleDueEvents fires the tick and the queued calls.
 * RunFor and WaitForEvents advance the clock to the next event before calling it, while Sleep
 * moves the clock alone, so whatever fell due meanwhile runs on a later pass.
 */
#include "virtual_link_host.h"

#include <algorithm>

#include "link/port_error.h"

namespace kr4::testing {

VirtualLinkHost::VirtualLinkHost() : link_(*this, *this), poll_(link_) {}

void VirtualLinkHost::ScheduleReceive(std::int64_t delayMs, Bytes chunk) {
  ScheduleCall(delayMs, [this, chunk = std::move(chunk)] {
    // Checked when the event fires, so a chunk scheduled before Drive still reaches the line.
    if (line_ != nullptr) {
      line_->Receive(chunk);
    } else {
      link_.Receive(chunk);
    }
  });
}

void VirtualLinkHost::ScheduleCall(std::int64_t delayMs, std::function<void()> call) {
  // The counter keeps calls due at the same millisecond in the order they were scheduled.
  events_.emplace(std::make_pair(nowMs_ + delayMs, sequence_++), Event{std::move(call)});
}

std::int64_t VirtualLinkHost::NextEventTime() const {
  if (events_.empty()) {
    return nextTickMs_;
  }
  return std::min(nextTickMs_, events_.begin()->first.first);
}

void VirtualLinkHost::HandleDueEvents() {
  // Ticks first, then everything else that is due, each at most once per pass, like one
  // pass of a real event loop; events scheduled by a handler wait for the next pass.
  if (nextTickMs_ <= nowMs_) {
    // With the next tick at 200 and the clock at 450 this ends at 500, and one Tick follows.
    // Advancing first keeps a wait inside Tick from firing it again.
    while (nextTickMs_ <= nowMs_) {
      nextTickMs_ += 100;  // ticks missed while the thread slept fire once, as a timer's do
    }
    if (line_ != nullptr) {
      line_->Tick();
    } else {
      link_.Tick();
    }
  }
  // Taken off the queue before any runs, so handlers can schedule or wait without disturbing this
  // loop or repeating an event.
  std::vector<Event> due;
  while (!events_.empty() && events_.begin()->first.first <= nowMs_) {
    due.push_back(std::move(events_.begin()->second));
    events_.erase(events_.begin());
  }
  for (auto& event : due) {
    event.run();
  }
}

void VirtualLinkHost::RunFor(std::int64_t milliseconds) {
  const std::int64_t end = nowMs_ + milliseconds;
  while (NextEventTime() <= end) {
    // After a Sleep the next event may already be overdue; max keeps the clock from stepping back
    // to it.
    nowMs_ = std::max(nowMs_, NextEventTime());
    HandleDueEvents();
  }
  nowMs_ = end;
}

void VirtualLinkHost::WritePort(const Bytes& frame) {
  if (!portOpen_) {
    throw PortError("port is not open");
  }
  writes_.push_back({nowMs_, frame});
  if (responder_) {
    responder_(frame);
  }
}

void VirtualLinkHost::WaitForEvents() {
  nowMs_ = std::max(nowMs_, NextEventTime());
  HandleDueEvents();
}

void VirtualLinkHost::ProcessEventsOnce() {
  if (NextEventTime() <= nowMs_) {
    HandleDueEvents();
  }
}

void VirtualLinkHost::Sleep(std::chrono::milliseconds duration) {
  nowMs_ += duration.count();
  sleptMs_ += duration.count();
}

void VirtualLinkHost::ReplyArrived(std::uint8_t type, const Bytes& payload) {
  handedOn_.emplace_back(type, payload);
  if (onReply) {
    onReply(type, payload);
  }
}

void VirtualLinkHost::NoReply(std::uint8_t awaited) {
  noReplies_.push_back(awaited);
  ++loggedOut_;
  poll_.SetPollEnabled(false);
  poll_.SetLoggedIn(false);
}

void VirtualLinkHost::StatusPollDue() {
  if (poll_.WantsRequest()) {
    ScheduleCall(0, [this] { poll_.RunStatusRequest(); });
  }
}

}  // namespace kr4::testing
