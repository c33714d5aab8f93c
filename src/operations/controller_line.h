#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "link/link.h"
#include "link/link_host.h"
#include "link/link_listener.h"
#include "protocol/reply_types.h"
#include "traffic/traffic_log.h"

namespace kr4 {

// Where the line's frames go, masked as the traffic log keeps them: kr4ctl keeps them for
// --trace, the window shows them in its traffic log.
class TrafficKeeper {
 public:
  virtual ~TrafficKeeper() = default;
  virtual void Keep(TrafficRecord record) = 0;
  // The reply just kept was not asked for and is left unhandled.
  virtual void MarkNewestIgnored() = 0;
};

// What the line tells the face that owns it, beyond the replies: each face shows it its own
// way. The line has noted an unanswered request or a lost port as its failure beforehand.
class LineWatcher {
 public:
  virtual ~LineWatcher() = default;
  // A wait ended with every try unanswered.
  virtual void Unanswered(std::uint8_t /*awaited*/) {}
  // The port stopped working under the line.
  virtual void PortLost(const std::string& /*text*/) {}
  // See LinkListener.
  virtual void StatusPollDue() {}
  virtual void ExchangeEnded() {}
  virtual void RequestsNotSent(const std::vector<std::uint8_t>& /*codes*/) {}
};

// The controller's line as every use case takes it, for the window and for kr4ctl alike:
// the link over the port it is given, the link's tick, the replies handed to whoever asked
// for their type, the frames both ways for the traffic log, the session it carries (logged
// in, with which code and firmware) and the first failure it met, in the operator's words.
// No Qt and no clock of its own: the port and the time of day are given, the time on the line
// is the link's ticks. The owner feeds it the bytes read and the 100 ms tick.
class ControllerLine : private LinkHost, private LinkListener {
 public:
  using ReplyHandler = std::function<void(std::uint8_t type, const Bytes& payload)>;

  ControllerLine(LinkHost& port, std::function<TimeOfDay()> timeOfDay);
  ControllerLine(const ControllerLine&) = delete;
  ControllerLine& operator=(const ControllerLine&) = delete;

  Link& link() { return link_; }
  void SetWatcher(LineWatcher* watcher) { watcher_ = watcher; }
  LineWatcher* Watcher() const { return watcher_; }
  void SetTrafficKeeper(TrafficKeeper* keeper) { traffic_ = keeper; }

  // The one handler of a type of reply. An entry of the log with no handler is marked ignored.
  void HandleReplies(ReplyType type, ReplyHandler handler) { handlers_[type] = std::move(handler); }
  // The handler of a type for a while: returns the one it replaces; an empty one is none.
  ReplyHandler SwapReplyHandler(ReplyType type, ReplyHandler handler);
  // The reply being handed on was not asked for.
  void MarkReplyIgnored();

  // The owner's part: the bytes the port read, the tick every kTick, and a lost port (with the
  // words that say so), which ends the exchange under way.
  void Receive(const Bytes& bytes) { link_.Receive(bytes); }
  void Tick();
  void PortLost(const std::string& text);
  // A frame written past the link (the last request before the program ends), for the log.
  void KeepSent(const Bytes& frame) { Keep(TrafficDirection::kSent, frame); }

  // The time on the line: the link's ticks since the line was made.
  std::chrono::milliseconds LinkTime() const { return ticks_ * kTick; }
  // Called after each tick: a watch that counts link time.
  void OnTick(std::function<void()> watch) { tickWatch_ = std::move(watch); }

  // The session the line carries: set by the login, ended by the logout, an unanswered
  // request, a lost port or a firmware update.
  struct Session {
    bool loggedIn = false;
    Bytes accessCode;             // Windows-1250, as the login sent it
    std::string firmwareVersion;  // "KR-4 v 2.0"; empty when the reply did not tell
  };
  const Session& session() const { return session_; }
  bool LoggedIn() const { return session_.loggedIn; }
  void BeginSession(Bytes accessCode, std::string firmwareVersion);
  void EndSession() { session_.loggedIn = false; }
  void SetAccessCode(Bytes accessCode) { session_.accessCode = std::move(accessCode); }

  // The first failure the line met: the port lost or refused, a request unanswered (UTF-8).
  const std::optional<std::string>& Failure() const { return failure_; }
  void NoteFailure(const std::string& text);
  void ForgetFailure() { failure_.reset(); }
  // While false, an unanswered request is no failure (the logout at the end of a command).
  void SetUnansweredIsFailure(bool failure) { unansweredIsFailure_ = failure; }

  // How far the step under way had got when something cut it short, in its own words: a use
  // case describes its step for as long as the step runs (see StepUnderWay); a step left
  // unfinished leaves its description noted, taken once by whoever tells the failure, and
  // forgotten when the next work begins.
  std::string CutShortText() const;
  std::string TakeCutShortText();

  class StepUnderWay {
   public:
    StepUnderWay(ControllerLine& line, std::function<std::string()> describe);
    ~StepUnderWay();
    StepUnderWay(const StepUnderWay&) = delete;
    StepUnderWay& operator=(const StepUnderWay&) = delete;
    // The step ended as it should: nothing is noted.
    void Finished() { finished_ = true; }

   private:
    ControllerLine& line_;
    bool finished_ = false;
  };

 private:
  void Keep(TrafficDirection direction, const Bytes& frame);

  void WritePort(const Bytes& frame) override;
  void WaitForEvents() override { port_.WaitForEvents(); }
  void ProcessEventsOnce() override { port_.ProcessEventsOnce(); }
  void Sleep(std::chrono::milliseconds duration) override { port_.Sleep(duration); }

  void ReplyArrived(std::uint8_t type, const Bytes& payload) override;
  void NoReply(std::uint8_t awaited) override;
  void StatusPollDue() override;
  void ExchangeEnded() override;
  void RequestsNotSent(const std::vector<std::uint8_t>& codes) override;

  LinkHost& port_;
  std::function<TimeOfDay()> timeOfDay_;
  Link link_;
  LineWatcher* watcher_ = nullptr;
  TrafficKeeper* traffic_ = nullptr;
  std::map<ReplyType, ReplyHandler> handlers_;
  std::function<void()> tickWatch_;
  std::int64_t ticks_ = 0;
  Session session_;
  std::optional<std::string> failure_;
  bool unansweredIsFailure_ = true;
  std::vector<std::function<std::string()>> steps_;
  std::string cutShortNote_;
};

// The traffic as kr4ctl keeps it for --trace.
class KeptTraffic : public TrafficKeeper {
 public:
  void Keep(TrafficRecord record) override { log_.Add(std::move(record)); }
  void MarkNewestIgnored() override { log_.MarkNewestIgnored(); }
  const TrafficLog& Log() const { return log_; }

 private:
  TrafficLog log_;
};

}  // namespace kr4
