#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/clock_time.h"
#include "live/status_record.h"
#include "operations/controller_line.h"

namespace kr4 {

// Who hears each status reply kept and each change it showed, as they come.
class StatusWatchListener {
 public:
  virtual ~StatusWatchListener() = default;
  virtual void ReplyKept(const StatusSample& sample) = 0;
  virtual void ChangeNamed(const NamedChange& change) = 0;
};

enum class WatchEnd {
  kTimeUp,        // the time asked for has passed on the line
  kStopped,       // the face asked to stop
  kSessionEnded,  // a status request went unanswered: the line has noted it
};

// The live status of a session kept over time: each status reply on the line goes into the
// record with the computer's local time (from `localTime`) and the line's time.
class StatusWatch : private LineWatcher {
 public:
  StatusWatch(ControllerLine& line, StatusRecord& record, std::function<ClockTime()> localTime,
              StatusWatchListener& listener)
      : line_(line), record_(record), localTime_(std::move(localTime)), listener_(listener) {}

  // A status reply's payload: kept and told; a short one is ignored, never read past its end.
  void Take(const Bytes& payload);

  // The status poll of a logged-in line as the window runs it: the status request once the
  // line has been free for 1.5 s, started outside the tick, nothing else sent. Runs until
  // `duration` of line time has passed, `stopWanted` says so (both looked at between two
  // exchanges) or the session ends. A lost port ends it as it ends every wait
  // (ExchangeInterrupted, a PortError). Meanwhile the watch takes the line's status replies
  // and hears the line's news first, passing on all but the due poll.
  WatchEnd Run(std::optional<std::chrono::milliseconds> duration, const std::function<bool()>& stopWanted);

 private:
  void Unanswered(std::uint8_t awaited) override;
  void PortLost(const std::string& text) override;
  void StatusPollDue() override { pollDue_ = true; }
  void ExchangeEnded() override;
  void RequestsNotSent(const std::vector<std::uint8_t>& codes) override;

  ControllerLine& line_;
  StatusRecord& record_;
  std::function<ClockTime()> localTime_;
  StatusWatchListener& listener_;
  LineWatcher* passOn_ = nullptr;
  bool pollDue_ = false;
};

}  // namespace kr4
