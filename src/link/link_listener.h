#pragma once

#include <cstdint>
#include <vector>

#include "common/bytes.h"

namespace kr4 {

// What the request/wait engine tells the program. The link shows nothing itself: whoever
// listens decides what the operator sees.
class LinkListener {
 public:
  virtual ~LinkListener() = default;

  // Every valid reply frame, in the order received, the awaited ones included.
  virtual void ReplyArrived(std::uint8_t type, const Bytes& payload) = 0;
  // A wait ended with every try unanswered; the wait then returns nothing.
  virtual void NoReply(std::uint8_t awaited) = 0;
  // The status poll's interval has passed with the line free. Called from the tick: the
  // request must run later, outside the tick, so that ticks keep counting during its wait.
  virtual void StatusPollDue() = 0;
  // The line is free again: no wait runs and no reply is being handed on. A press kept for
  // this moment may start its own exchange now, from the event loop.
  virtual void ExchangeEnded() {}
  // Requests that waited their turn (restart, zero counters, clock, history stop) and were
  // dropped unwritten, by their codes in the order they were asked for: the port failed
  // under them, or the exchange before them was interrupted.
  virtual void RequestsNotSent(const std::vector<std::uint8_t>& /*codes*/) {}
};

}  // namespace kr4
