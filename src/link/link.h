#pragma once

#include <bitset>
#include <cstdint>

#include "link/bytes.h"
#include "link/link_host.h"
#include "link/reply_assembler.h"

namespace kr4 {

// Request codes that more than one module sends.
namespace request {
constexpr std::uint8_t kLogin = 1;
constexpr std::uint8_t kLogout = 2;
constexpr std::uint8_t kNewPassword = 3;
constexpr std::uint8_t kHistoryStart = 73;
constexpr std::uint8_t kSetClock = 74;
constexpr std::uint8_t kHistoryStop = 75;
constexpr std::uint8_t kHistoryErase = 76;
constexpr std::uint8_t kStatus = 80;
constexpr std::uint8_t kZeroCounters = 81;
constexpr std::uint8_t kRestart = 100;
constexpr std::uint8_t kFirmwareBlock = 101;
constexpr std::uint8_t kFirmwareEnd = 102;
}  // namespace request

constexpr std::uint16_t kStandardWaitTicks = 10;
constexpr int kResends = 3;
constexpr std::uint8_t kPollTicks = 15;

// Sends requests, waits for their replies with resends, and paces the status poll.
// One instance lives as long as the program; everything runs on the UI thread.
class Link {
 public:
  explicit Link(LinkHost& host);
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  void SendRequest(std::uint8_t code, const Bytes& payload);
  bool SendAndWait(std::uint8_t code, const Bytes& payload, std::uint16_t ticks);
  bool WaitForReply(std::uint16_t ticks, std::uint8_t awaited);
  // The 100 ms tick.
  void TimerTimer();
  // The status request that a tick asked for; skipped when the poll may not run now.
  void RunStatusRequest();
  // The serial port's receive event.
  void VaCommRxChar(const Bytes& received) { assembler_.VaCommRxChar(received); }

  // False while a wait runs or a reply is being handed on: operations that would start
  // a waited request then do nothing, so no wait nests inside another.
  bool CanStartWaitedRequest() const { return waitDepth_ == 0 && !assembler_.HandingOn(); }

  const Bytes& LastRequest() const { return lastRequest_; }
  std::uint16_t ReplyCountdown() const { return replyCountdown_; }
  void SetReplyCountdown(std::uint16_t ticks) { replyCountdown_ = ticks; }
  bool LinkBusy() const { return linkBusy_; }
  std::uint8_t PollTick() const { return pollTick_; }
  void ResetPollTick() { pollTick_ = 0; }
  bool PollEnabled() const { return pollEnabled_; }
  void SetPollEnabled(bool enabled) { pollEnabled_ = enabled; }
  bool LoggedIn() const { return loggedIn_; }
  void SetLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }
  std::uint8_t ReplyType() const { return replyType_; }
  const Bytes& ReplyPayload() const { return replyPayload_; }
  std::uint8_t BootAck() const { return assembler_.BootAck(); }
  void SetBootAck(std::uint8_t value) { assembler_.SetBootAck(value); }
  const Bytes& RxBuffer() const { return assembler_.RxBuffer(); }

 private:
  void WriteNewRequest(std::uint8_t code, const Bytes& payload);
  bool AwaitReply(std::uint16_t ticks, std::uint8_t awaited, int resendsLeft);
  void OnFrame(std::uint8_t type, const Bytes& payload);

  LinkHost& host_;
  ReplyAssembler assembler_;
  Bytes lastRequest_;
  std::uint16_t replyCountdown_ = 0;
  bool linkBusy_ = false;
  std::uint8_t pollTick_ = 0;
  bool pollEnabled_ = false;
  bool loggedIn_ = false;
  std::uint8_t replyType_ = 0;
  Bytes replyPayload_;
  // Every type handed on since the last request was written. One receive event can carry
  // the awaited reply and the next one together (a history header and its first entry), so
  // a wait looks here rather than at the last type alone.
  std::bitset<256> typesSinceRequest_;
  int waitDepth_ = 0;
};

}  // namespace kr4
