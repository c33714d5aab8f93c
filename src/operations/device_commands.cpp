/*
 * Wraps single exchanges with the controller: each function sends a request code with its payload
 * and, where an answer is expected, waits for it and reduces it to a small result. No state is
 * kept here; everything goes through the Link passed in.
 */
#include "operations/device_commands.h"

#include "link/frames.h"
#include "link/link.h"
#include "protocol/protocol.h"
#include "session/clock_bytes.h"
#include "session/status_text.h"

namespace kr4 {

LoginOutcome LogIn(Link& link, const Bytes& accessCode) {
  link.SendRequest(request::kLogin, accessCode);
  const std::optional<Bytes> reply = link.WaitForReply(kStandardWait, request::kLogin);
  // Emptiness is tested before front() is used below. No reply and an empty one both give the
  // default outcome, kUnanswered.
  if (!reply || reply->empty()) {
    return {};
  }
  if (reply->front() != answer::kLoginAccepted) {
    return {LoginResult::kRefused, std::nullopt};
  }
  return {LoginResult::kAccepted, FirmwareVersionFromLoginReply(*reply)};
}

bool LogOut(Link& link) {
  link.SendRequest(request::kLogout, Bytes{payload::kLogout});
  // The arrival of a reply is enough; its payload is not looked at.
  return link.WaitForReply(kStandardWait, request::kLogout).has_value();
}

bool ChangeAccessCode(Link& link, const std::string& newCode) {
  link.SendRequest(request::kNewPassword, AsciiBytes(newCode));
  return link.WaitForReply(kStandardWait, request::kNewPassword).has_value();
}

std::optional<StatusReply> ReadStatus(Link& link) {
  const std::optional<Bytes> reply = link.SendAndWait(request::kStatus, Bytes{payload::kStatus}, kStandardWait);
  if (!reply) {
    return std::nullopt;
  }
  return DecodeStatusReply(*reply);
}

bool EraseHistory(Link& link) {
  link.SendRequest(request::kHistoryErase, Bytes{payload::kHistoryErase});
  // Uses the 11-second wait: a shorter one could report failure while the erase is still under
  // way.
  return link.WaitForReply(kHistoryWait, request::kHistoryErase).has_value();
}

// Nothing comes back, so the caller cannot tell from this call whether the controller acted on it.
void RestartController(Link& link) { link.SendRequest(request::kRestart, Bytes{payload::kRestart}); }

void ZeroDailyCounters(Link& link) { link.SendRequest(request::kZeroCounters, Bytes{payload::kZeroCounters}); }

void SetControllerClock(Link& link, const ClockTime& localTime) {
  link.SendRequest(request::kSetClock, ClockBytes(localTime));
}

}  // namespace kr4
