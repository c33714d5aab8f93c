#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include "common/bytes.h"
#include "link/link_host.h"
#include "link/link_listener.h"
#include "link/reply_assembler.h"
#include "protocol/protocol.h"

namespace kr4 {

// The link's clock: every wait counts down in ticks of this length.
constexpr std::chrono::milliseconds kTick{100};
// How long most requests wait for their reply before they are written again.
constexpr std::chrono::milliseconds kStandardWait{1000};
// Writes of a request after its first, when no reply comes.
constexpr int kResends = 3;
// The status poll's interval, 1.5 s.
constexpr int kPollTicks = 15;

// Sends requests, waits for their replies with resends, and paces the status poll.
// One instance lives as long as the program; everything runs on the UI thread. It shows
// nothing: replies, unanswered waits and a due poll go to its listener.
//
// One exchange at a time: while a wait runs or a reply is being handed on, a request nobody
// waits for (restart, zero counters, clock, history stop) waits its turn and goes out as soon
// as that exchange ends, so it never replaces the request the wait resends; a waited request
// is not started at all then (see CanStartWaitedRequest); the listener hears when the line
// is free again, so that the window can start one it kept.
class Link {
 public:
  Link(LinkHost& host, LinkListener& listener);
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  void SendRequest(std::uint8_t code, const Bytes& payload);
  // The payload of the awaited reply, or nothing when the controller did not answer. The
  // payload is that of the first reply of the awaited type since the request was written,
  // however many other frames came with or after it. The request is written again each time
  // `wait` passes unanswered, kResends times; then the listener hears NoReply.
  std::optional<Bytes> SendAndWait(std::uint8_t code, const Bytes& payload, std::chrono::milliseconds wait);
  std::optional<Bytes> WaitForReply(std::chrono::milliseconds wait, std::uint8_t awaited);
  // The bootloader's lone "!" for the block just written: true once it has come, false when
  // `wait` passes without it. Nothing is resent: the firmware update keeps its own allowance.
  bool AwaitBootAck(std::chrono::milliseconds wait);
  // The acknowledgement awaited is used up, so the next block waits for its own.
  void ForgetBootAck();
  // Handles the pending events, blocking until one arrives. Throws ExchangeInterrupted when
  // the exchange under way was interrupted meanwhile.
  void AwaitEvents();
  // Handles the pending events and returns.
  void HandlePendingEvents() { host_.ProcessEventsOnce(); }
  // A fixed pause the controller needs; the window does not respond meanwhile.
  void Pause(std::chrono::milliseconds duration) { host_.Sleep(duration); }
  // Ends the exchange under way at its next pass of the event loop (the port is gone, the
  // window is closing) and drops the requests waiting their turn (the listener hears which).
  void Interrupt();
  // The clock: call every kTick.
  void Tick();
  // Bytes read from the port. Requests that waited for the hand-on go out after it.
  void Receive(const Bytes& received);
  // False while a wait runs or a reply is being handed on: operations that would start
  // a waited request then do nothing, so no wait nests inside another.
  bool CanStartWaitedRequest() const { return waitDepth_ == 0 && !assembler_.HandingOn(); }
  // True from a request's write to the end of its wait.
  bool LinkBusy() const { return linkBusy_; }
  // The status poll counts its interval from now.
  void ResetPollTick() { pollTick_ = 0; }
  // Bytes the port has taken since the link was made: a failure can then tell whether
  // anything of an operation went out.
  std::uint64_t BytesWritten() const { return bytesWritten_; }

  // Cuts the running wait down to at most `ticks` more ticks; tests skip waiting with it.
  void ShortenWait(std::uint16_t ticks) { replyCountdown_ = std::min(replyCountdown_, ticks); }
  const Bytes& RxBuffer() const { return assembler_.RxBuffer(); }

 private:
  static std::uint16_t TicksOf(std::chrono::milliseconds wait);
  void WriteNewRequest(Bytes frame);
  // The one way a frame reaches the port, counted once the port has taken it whole.
  void WriteCounted(const Bytes& frame);
  void WriteUnwaitedRequest(Bytes frame);
  std::optional<Bytes> AwaitReply(std::uint16_t ticks, std::uint8_t awaited, int resendsLeft);
  void OnFrame(std::uint8_t type, const Bytes& payload);
  void SendWaitingRequests();
  // Tells the listener which waiting requests go unwritten, and forgets them.
  void DropWaitingRequests();
  void TellIfExchangeEnded();

  LinkHost& host_;
  LinkListener& listener_;
  ReplyAssembler assembler_;
  Bytes lastRequest_;
  std::uint16_t replyCountdown_ = 0;
  bool linkBusy_ = false;
  std::uint8_t pollTick_ = 0;
  // The first payload of every type handed on since the last request was written. One
  // receive event can carry the awaited reply together with others (a status reply, a
  // history header and its first entry), so a wait looks here rather than at the last reply.
  std::map<std::uint8_t, Bytes> firstRepliesSinceRequest_;
  // Unwaited request frames that came while another exchange was under way.
  std::deque<Bytes> waitingTurn_;
  bool interrupted_ = false;
  int waitDepth_ = 0;
  std::uint64_t bytesWritten_ = 0;
};

}  // namespace kr4
