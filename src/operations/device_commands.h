#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "common/bytes.h"
#include "common/clock_time.h"
#include "session/status_reply.h"

namespace kr4 {

class Link;

// The controller takes this long over an erase of its log, and over the header that opens a
// download.
inline constexpr std::chrono::milliseconds kHistoryWait{11000};

enum class LoginResult {
  kAccepted,
  kRefused,     // the controller said the code is wrong
  kUnanswered,  // no reply (the listener has heard NoReply), or an empty one
};

struct LoginOutcome {
  LoginResult result = LoginResult::kUnanswered;
  // "KR-4 v 2.0", when the accepting reply tells it.
  std::optional<std::string> firmwareVersion;
};

// The requests a session makes of the controller, each waiting for its answer where the
// controller gives one. A wait left unanswered has told the link's listener.
LoginOutcome LogIn(Link& link, const Bytes& accessCode);
// True when the controller acknowledged the logout.
bool LogOut(Link& link);
// The new code is valid (IsValidNewPassword); true when the controller took it.
bool ChangeAccessCode(Link& link, const std::string& newCode);
std::optional<StatusReply> ReadStatus(Link& link);
// True when the controller said its log is erased.
bool EraseHistory(Link& link);

// Requests the controller does not answer: they go out as soon as the line is free.
void RestartController(Link& link);
void ZeroDailyCounters(Link& link);
void SetControllerClock(Link& link, const ClockTime& localTime);

}  // namespace kr4
