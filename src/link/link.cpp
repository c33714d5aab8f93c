#include "link/link.h"

#include "link/frames.h"
#include "link/port_error.h"

namespace kr4 {

namespace {

constexpr int kPauseAfterWaitMs = 10;
const char* const kNoReplyText = "Brak odpowiedzi z KR-4";

}  // namespace

Link::Link(LinkHost& host)
    : host_(host), assembler_([this](std::uint8_t type, const Bytes& payload) { OnFrame(type, payload); }) {}

void Link::WriteNewRequest(Bytes frame) {
  linkBusy_ = true;
  lastRequest_ = std::move(frame);
  replyType_ = 0;
  replyPayload_.clear();
  firstRepliesSinceRequest_.clear();
  interrupted_ = false;
  try {
    host_.WritePort(lastRequest_);
  } catch (...) {
    linkBusy_ = false;  // a failed write must not hold the status poll back for ever
    throw;
  }
}

void Link::SendRequest(std::uint8_t code, const Bytes& payload) {
  Bytes frame = BuildRequestFrame(code, payload);  // throws before anything changes
  if (!CanStartWaitedRequest()) {
    waitingTurn_.push_back(std::move(frame));
    return;
  }
  WriteUnwaitedRequest(std::move(frame));
}

void Link::WriteUnwaitedRequest(Bytes frame) {
  WriteNewRequest(std::move(frame));
  linkBusy_ = false;
  pollTick_ = 0;
}

std::optional<Bytes> Link::SendAndWait(std::uint8_t code, const Bytes& payload, std::uint16_t ticks) {
  WriteNewRequest(BuildRequestFrame(code, payload));
  std::optional<Bytes> reply = WaitForReply(ticks, code);
  host_.Sleep(kPauseAfterWaitMs);
  return reply;
}

std::optional<Bytes> Link::WaitForReply(std::uint16_t ticks, std::uint8_t awaited) {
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
    const WaitScope scope(*this);
    replyCountdown_ = ticks;
    reply = AwaitReply(ticks, awaited, kResends);
  }
  SendWaitingRequests();
  return reply;
}

void Link::AwaitEvents() {
  host_.WaitForEvents();
  if (interrupted_) {
    interrupted_ = false;
    throw ExchangeInterrupted("the exchange was interrupted");
  }
}

void Link::Interrupt() {
  interrupted_ = true;
  waitingTurn_.clear();
}

std::optional<Bytes> Link::AwaitReply(std::uint16_t ticks, std::uint8_t awaited, int resendsLeft) {
  for (;;) {
    AwaitEvents();
    if (const auto found = firstRepliesSinceRequest_.find(awaited);
        found != firstRepliesSinceRequest_.end()) {
      return found->second;
    }
    if (replyCountdown_ != 0) {
      continue;
    }
    if (resendsLeft > 0) {
      --resendsLeft;
      replyCountdown_ = ticks;
      host_.WritePort(lastRequest_);
      host_.ProcessEventsOnce();
      continue;
    }
    if (awaited != request::kStatus) {
      host_.Beep();
      host_.ShowErrorBox(kNoReplyText);
    }
    host_.ProcessEventsOnce();
    host_.MarkLoggedOut();
    return std::nullopt;
  }
}

void Link::VaCommRxChar(const Bytes& received) {
  assembler_.VaCommRxChar(received);
  SendWaitingRequests();
}

void Link::SendWaitingRequests() {
  while (!waitingTurn_.empty() && CanStartWaitedRequest()) {
    Bytes frame = std::move(waitingTurn_.front());
    waitingTurn_.pop_front();
    try {
      WriteUnwaitedRequest(std::move(frame));
    } catch (const PortError&) {
      // The port has failed under this request; the loss is told where it is noticed, and
      // nothing else waiting can go out either.
      waitingTurn_.clear();
      return;
    }
  }
}

void Link::TimerTimer() {
  if (replyCountdown_ > 0) {
    --replyCountdown_;
  }
  if (++pollTick_ >= kPollTicks) {
    pollTick_ = 0;
    if (loggedIn_ && !linkBusy_ && pollEnabled_) {
      host_.QueueStatusRequest();
    }
  }
}

void Link::RunStatusRequest() {
  if (!loggedIn_ || linkBusy_ || !pollEnabled_ || !CanStartWaitedRequest()) {
    return;
  }
  SendAndWait(request::kStatus, AsciiBytes("G"), kStandardWaitTicks);
}

void Link::OnFrame(std::uint8_t type, const Bytes& payload) {
  replyType_ = type;
  replyPayload_ = payload;
  firstRepliesSinceRequest_.emplace(type, payload);
  host_.HandleReply(type, payload);
}

}  // namespace kr4
