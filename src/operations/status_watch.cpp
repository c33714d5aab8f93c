#include "operations/status_watch.h"

#include "protocol/reply_types.h"
#include "session/status_poll.h"

namespace kr4 {

namespace {

// The line's status replies and news go to the watch while it runs, and back after, however
// it ends: a status reply that comes late must not reach a watch that has gone.
class WatchOnLine {
 public:
  WatchOnLine(ControllerLine& line, LineWatcher& watch, ControllerLine::ReplyHandler take)
      : line_(line),
        passOn_(line.Watcher()),
        replaced_(line.SwapReplyHandler(ReplyType::kStatus, std::move(take))) {
    line_.SetWatcher(&watch);
  }
  ~WatchOnLine() {
    line_.SetWatcher(passOn_);
    line_.SwapReplyHandler(ReplyType::kStatus, std::move(replaced_));
  }
  WatchOnLine(const WatchOnLine&) = delete;
  WatchOnLine& operator=(const WatchOnLine&) = delete;

  LineWatcher* PassOn() const { return passOn_; }

 private:
  ControllerLine& line_;
  LineWatcher* passOn_;
  ControllerLine::ReplyHandler replaced_;
};

}  // namespace

void StatusWatch::Take(const Bytes& payload) {
  const std::optional<StatusReply> status = DecodeStatusReply(payload);
  if (!status) {
    return;
  }
  const std::vector<NamedChange> changes = record_.Add(localTime_(), line_.LinkTime(), *status);
  listener_.ReplyKept(record_.Samples().back());
  for (const NamedChange& change : changes) {
    listener_.ChangeNamed(change);
  }
}

WatchEnd StatusWatch::Run(std::optional<std::chrono::milliseconds> duration,
                          const std::function<bool()>& stopWanted) {
  const WatchOnLine onLine(line_, *this, [this](std::uint8_t, const Bytes& payload) { Take(payload); });
  passOn_ = onLine.PassOn();
  StatusPoll poll(line_.link());
  poll.SetLoggedIn(true);
  poll.SetPollEnabled(true);
  // As the window's login does: the first request goes out 1.5 s from now.
  line_.link().ResetPollTick();
  pollDue_ = false;
  const std::chrono::milliseconds start = line_.LinkTime();
  while (true) {
    if (!line_.LoggedIn()) {
      return WatchEnd::kSessionEnded;
    }
    if (duration && line_.LinkTime() - start >= *duration) {
      return WatchEnd::kTimeUp;
    }
    if (stopWanted && stopWanted()) {
      return WatchEnd::kStopped;
    }
    if (pollDue_) {
      pollDue_ = false;
      poll.RunStatusRequest();
      continue;
    }
    line_.link().AwaitEvents();  // the line's tick wakes it at least every 100 ms
  }
}

void StatusWatch::Unanswered(std::uint8_t awaited) {
  if (passOn_ != nullptr) {
    passOn_->Unanswered(awaited);
  }
}

void StatusWatch::PortLost(const std::string& text) {
  if (passOn_ != nullptr) {
    passOn_->PortLost(text);
  }
}

void StatusWatch::ExchangeEnded() {
  if (passOn_ != nullptr) {
    passOn_->ExchangeEnded();
  }
}

void StatusWatch::RequestsNotSent(const std::vector<std::uint8_t>& codes) {
  if (passOn_ != nullptr) {
    passOn_->RequestsNotSent(codes);
  }
}

}  // namespace kr4
