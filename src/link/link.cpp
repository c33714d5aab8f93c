#include "link/link.h"

#include "link/frames.h"

namespace kr4 {

namespace {

constexpr int kPauseAfterWaitMs = 10;
const char* const kNoReplyText = "Brak odpowiedzi z KR-4";

}  // namespace

Link::Link(LinkHost& host)
    : host_(host), assembler_([this](std::uint8_t type, const Bytes& payload) { OnFrame(type, payload); }) {}

void Link::WriteNewRequest(std::uint8_t code, const Bytes& payload) {
  Bytes frame = BuildRequestFrame(code, payload);  // throws before anything changes
  linkBusy_ = true;
  lastRequest_ = std::move(frame);
  replyType_ = 0;
  replyPayload_.clear();
  typesSinceRequest_.reset();
  try {
    host_.WritePort(lastRequest_);
  } catch (...) {
    linkBusy_ = false;  // a failed write must not hold the status poll back for ever
    throw;
  }
}

void Link::SendRequest(std::uint8_t code, const Bytes& payload) {
  WriteNewRequest(code, payload);
  linkBusy_ = false;
  pollTick_ = 0;
}

bool Link::SendAndWait(std::uint8_t code, const Bytes& payload, std::uint16_t ticks) {
  WriteNewRequest(code, payload);
  const bool result = WaitForReply(ticks, code);
  host_.Sleep(kPauseAfterWaitMs);
  return result;
}

bool Link::WaitForReply(std::uint16_t ticks, std::uint8_t awaited) {
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
  } depth(waitDepth_);

  linkBusy_ = true;
  int resendsLeft = kResends;
  replyCountdown_ = ticks;
  bool result = false;
  try {
    result = AwaitReply(ticks, awaited, resendsLeft);
  } catch (...) {
    linkBusy_ = false;
    pollTick_ = 0;
    throw;
  }
  linkBusy_ = false;
  pollTick_ = 0;
  return result;
}

bool Link::AwaitReply(std::uint16_t ticks, std::uint8_t awaited, int resendsLeft) {
  for (;;) {
    host_.WaitForEvents();
    if (typesSinceRequest_.test(awaited)) {
      return true;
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
    return false;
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
  typesSinceRequest_.set(type);
  host_.HandleReply(type, payload);
}

}  // namespace kr4
