/*
 * Runs request and reply exchanges over the host's port. A waited request is written and its wait
 * then turns the host's event loop; Receive and Tick have to be called from inside that loop.
 * Receive feeds the assembler, whose frames reach OnFrame and the map the wait searches, while
 * Tick runs the wait's countdown down. The end of a wait and the end of a receive both send the
 * queued requests first and report a free line after that. The wait shares its countdown, map and
 * interrupt flag with these nested calls without a lock.
 */
#include "link/link.h"

#include "link/frames.h"
#include "link/port_error.h"

namespace kr4 {

namespace {

constexpr std::chrono::milliseconds kPauseAfterWait{10};
constexpr std::uint8_t kBootAckTaken = ',';

}  // namespace

Link::Link(LinkHost& host, LinkListener& listener)
    : host_(host),
      listener_(listener),
      assembler_([this](std::uint8_t type, const Bytes& payload) { OnFrame(type, payload); }) {}

void Link::WriteNewRequest(Bytes frame) {
  linkBusy_ = true;
  lastRequest_ = std::move(frame);
  // Replies handed on before this write are forgotten, so they cannot answer the new request.
  firstRepliesSinceRequest_.clear();
  interrupted_ = false;
  try {
    WriteCounted(lastRequest_);
  } catch (...) {
    linkBusy_ = false;  // a failed write must not hold the status poll back for ever
    throw;
  }
}

void Link::WriteCounted(const Bytes& frame) {
  host_.WritePort(frame);
  bytesWritten_ += frame.size();
}

void Link::SendRequest(std::uint8_t code, const Bytes& payload) {
  Bytes frame = BuildRequestFrame(code, payload);  // throws before anything changes
  if (!CanStartWaitedRequest()) {
    waitingTurn_.push_back(std::move(frame));
    return;
  }
  WriteUnwaitedRequest(std::move(frame));
}

// With nobody waiting, the line counts as free right after the write, and the next status poll is
// a full interval away.
void Link::WriteUnwaitedRequest(Bytes frame) {
  WriteNewRequest(std::move(frame));
  linkBusy_ = false;
  pollTick_ = 0;
}

std::uint16_t Link::TicksOf(std::chrono::milliseconds wait) {
  // The division drops the remainder: 1000 ms gives 10 ticks, 250 ms gives 2, and less than 100 ms
  // gives 0, a countdown that has already run out.
  return static_cast<std::uint16_t>(wait / kTick);
}

std::optional<Bytes> Link::SendAndWait(std::uint8_t code, const Bytes& payload,
                                       std::chrono::milliseconds wait) {
  WriteNewRequest(BuildRequestFrame(code, payload));
  std::optional<Bytes> reply = WaitForReply(wait, code);
  host_.Sleep(kPauseAfterWait);
  return reply;
}

std::optional<Bytes> Link::WaitForReply(std::chrono::milliseconds wait, std::uint8_t awaited) {
  const std::uint16_t ticks = TicksOf(wait);
  // However the wait ends, the link is free again and the poll counts from now.
  struct WaitScope {
    Link& link;
    explicit WaitScope(Link& l) : link(l) {
      ++link.waitDepth_;
      link.linkBusy_ = true;
    }
    ~WaitScope() {
      --link.waitDepth_;
      link.linkBusy_ = false;
      link.pollTick_ = 0;
    }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
  };

  std::optional<Bytes> reply;
  {
    // The scope must close before SendWaitingRequests below, which sends nothing while waitDepth_
    // is above zero.
    const WaitScope scope(*this);
    replyCountdown_ = ticks;
    reply = AwaitReply(ticks, awaited, kResends);
  }
  SendWaitingRequests();
  TellIfExchangeEnded();
  return reply;
}

void Link::AwaitEvents() {
  host_.WaitForEvents();
  if (interrupted_) {
    // Cleared before the throw, so one interruption does not also end the next exchange.
    interrupted_ = false;
    throw ExchangeInterrupted("the exchange was interrupted");
  }
}

void Link::Interrupt() {
  interrupted_ = true;
  DropWaitingRequests();
}

void Link::DropWaitingRequests() {
  if (waitingTurn_.empty()) {
    return;
  }
  std::vector<std::uint8_t> codes;
  for (const Bytes& frame : waitingTurn_) {
    codes.push_back(frame[1]);  // "M", code, ...
  }
  // The queue is emptied before the listener hears of it, so a call back into the link finds
  // nothing left to drop.
  waitingTurn_.clear();
  listener_.RequestsNotSent(codes);
}

std::optional<Bytes> Link::AwaitReply(std::uint16_t ticks, std::uint8_t awaited, int resendsLeft) {
  for (;;) {
    AwaitEvents();
    // Looked up before the countdown is tested, so a reply that comes in the same pass as the last
    // tick still counts.
    if (const auto found = firstRepliesSinceRequest_.find(awaited);
        found != firstRepliesSinceRequest_.end()) {
      return found->second;
    }
    if (replyCountdown_ != 0) {
      continue;
    }
    // With a wait of 10 ticks and three resends, the request is written four times and NoReply
    // comes after about 40 ticks.
    if (resendsLeft > 0) {
      --resendsLeft;
      replyCountdown_ = ticks;
      WriteCounted(lastRequest_);
      host_.ProcessEventsOnce();
      continue;
    }
    listener_.NoReply(awaited);
    return std::nullopt;
  }
}

bool Link::AwaitBootAck(std::chrono::milliseconds wait) {
  replyCountdown_ = TicksOf(wait);
  for (;;) {
    AwaitEvents();
    // The acknowledgement wins over a countdown that ran out in the same pass.
    if (assembler_.BootAck() == answer::kBootAck) {
      return true;
    }
    if (replyCountdown_ == 0) {
      return false;
    }
  }
}

// AwaitBootAck looks only at the assembler's stored byte, so overwriting it with a different one
// is enough.
void Link::ForgetBootAck() { assembler_.SetBootAck(kBootAckTaken); }

void Link::Receive(const Bytes& received) {
  assembler_.Receive(received);
  // In a Receive nested inside a hand-on this does nothing, because HandingOn is still true; the
  // outer call sends them.
  SendWaitingRequests();
  TellIfExchangeEnded();
}

void Link::TellIfExchangeEnded() {
  if (CanStartWaitedRequest()) {
    listener_.ExchangeEnded();
  }
}

void Link::SendWaitingRequests() {
  while (!waitingTurn_.empty() && CanStartWaitedRequest()) {
    try {
      WriteUnwaitedRequest(waitingTurn_.front());
    } catch (const PortError&) {
      // The port has failed under this request; the loss is told where it is noticed (the
      // port's own report, or the next request's write), and nothing else waiting can go out
      // either.
      DropWaitingRequests();
      return;
    }
    // Removed only after a successful write, so a request whose write failed is still queued and
    // is reported with the rest.
    waitingTurn_.pop_front();
  }
}

void Link::Tick() {
  if (replyCountdown_ > 0) {
    --replyCountdown_;
  }
  if (++pollTick_ >= kPollTicks) {
    pollTick_ = 0;
    if (!linkBusy_) {
      listener_.StatusPollDue();
    }
  }
}

void Link::OnFrame(std::uint8_t type, const Bytes& payload) {
  // emplace leaves an existing entry alone, which keeps the first payload of each type.
  firstRepliesSinceRequest_.emplace(type, payload);
  listener_.ReplyArrived(type, payload);
}

}  // namespace kr4
