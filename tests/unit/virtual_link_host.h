#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "link/link.h"
#include "operations/controller_line.h"
#include "session/status_poll.h"

namespace kr4::testing {

// A LinkHost on virtual time: a 100 ms tick, receive chunks and queued calls are events on
// one clock, and a wait jumps straight to the next event, so seconds of protocol run in
// microseconds. As the link's listener it records what the link tells and, like the
// window, ends the session on an unanswered wait and queues the status request.
class VirtualLinkHost : public LinkHost, public LinkListener {
 public:
  struct Write {
    std::int64_t timeMs;
    Bytes frame;
  };
  // Called with every frame written; may schedule replies with ScheduleReceive.
  using Responder = std::function<void(const Bytes& frame)>;

  VirtualLinkHost();

  Link& link() { return link_; }
  // From now on the tick and the bytes received go to `line`, which writes through this host,
  // as a Qt owner feeds a line; this host's own link then stays idle.
  void Drive(ControllerLine& line) { line_ = &line; }
  StatusPoll& poll() { return poll_; }
  std::int64_t NowMs() const { return nowMs_; }

  void SetResponder(Responder responder) { responder_ = std::move(responder); }
  void ScheduleReceive(std::int64_t delayMs, Bytes chunk);
  void ScheduleCall(std::int64_t delayMs, std::function<void()> call);
  // Handles events until the clock reaches the given time.
  void RunFor(std::int64_t milliseconds);
  void SetPortOpen(bool open) { portOpen_ = open; }

  const std::vector<Write>& Writes() const { return writes_; }
  // The awaited code of every wait that ended unanswered.
  const std::vector<std::uint8_t>& NoReplies() const { return noReplies_; }
  int LoggedOutCount() const { return loggedOut_; }
  std::int64_t SleptMs() const { return sleptMs_; }
  const std::vector<std::pair<std::uint8_t, Bytes>>& HandedOn() const { return handedOn_; }
  // Called inside ReplyArrived, after the reply is recorded.
  std::function<void(std::uint8_t, const Bytes&)> onReply;

  void WritePort(const Bytes& frame) override;
  void WaitForEvents() override;
  void ProcessEventsOnce() override;
  void Sleep(std::chrono::milliseconds duration) override;
  void ReplyArrived(std::uint8_t type, const Bytes& payload) override;
  void NoReply(std::uint8_t awaited) override;
  void StatusPollDue() override;
  void RequestsNotSent(const std::vector<std::uint8_t>& codes) override {
    notSent_.insert(notSent_.end(), codes.begin(), codes.end());
  }
  // The code of every waiting request the link dropped unwritten, in order.
  const std::vector<std::uint8_t>& NotSent() const { return notSent_; }

 private:
  struct Event {
    std::function<void()> run;
  };
  std::int64_t NextEventTime() const;
  void HandleDueEvents();

  Link link_;
  StatusPoll poll_;
  ControllerLine* line_ = nullptr;
  std::int64_t nowMs_ = 0;
  std::int64_t nextTickMs_ = 100;
  std::uint64_t sequence_ = 0;
  std::multimap<std::pair<std::int64_t, std::uint64_t>, Event> events_;
  Responder responder_;
  bool portOpen_ = true;
  std::vector<Write> writes_;
  std::vector<std::uint8_t> noReplies_;
  std::vector<std::uint8_t> notSent_;
  int loggedOut_ = 0;
  std::int64_t sleptMs_ = 0;
  std::vector<std::pair<std::uint8_t, Bytes>> handedOn_;
};

}  // namespace kr4::testing
