#pragma once

#include "link/link.h"

namespace kr4 {

// The session's flags and the live status request they allow: every 1.5 s while logged in
// with the poll on. Some windows and transfers turn the poll off while they run.
class StatusPoll {
 public:
  explicit StatusPoll(Link& link) : link_(link) {}

  bool LoggedIn() const { return loggedIn_; }
  void SetLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }
  bool PollEnabled() const { return pollEnabled_; }
  void SetPollEnabled(bool enabled) { pollEnabled_ = enabled; }

  // Whether a due poll should queue the status request.
  bool WantsRequest() const { return loggedIn_ && pollEnabled_; }
  // The queued status request; skipped when the poll may not run now.
  void RunStatusRequest();

 private:
  Link& link_;
  bool loggedIn_ = false;
  bool pollEnabled_ = false;
};

}  // namespace kr4
