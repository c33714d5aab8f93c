/*
 * Runs the device commands for an operator: a check or a question comes first, then the request
 * through the line's link. An invalid code or a no returns false with nothing sent.
 */
#include "operations/device_cases.h"

#include "operations/device_commands.h"
#include "session/password_rules.h"
#include "text/cp1250.h"

namespace kr4 {

bool ChangeAccessCodeOf(ControllerLine& line, Operator& person, const std::string& newCode) {
  if (!IsValidNewPassword(newCode)) {
    person.Warn(std::string(kInvalidNewPasswordMessage));
    return false;
  }
  if (!ChangeAccessCode(line.link(), newCode)) {
    return false;  // unanswered: the line has noted it and ended the session
  }
  // The session holds the code in Windows-1250, unlike the UTF-8 text typed; a failed conversion
  // would leave it empty.
  line.SetAccessCode(Utf8ToCp1250(newCode).value_or(Bytes{}));
  person.Tell(std::string(kPasswordChangedMessage));
  return true;
}

bool RestartTheController(ControllerLine& line, Operator& person) {
  if (!person.Confirm(Question::kRestart, {})) {
    return false;
  }
  RestartController(line.link());
  return true;
}

bool ZeroTheDailyCounters(ControllerLine& line, Operator& person) {
  if (!person.Confirm(Question::kZeroCounters, {})) {
    return false;
  }
  ZeroDailyCounters(line.link());
  return true;
}

ClockTime SetTheControllerClock(ControllerLine& line, const std::function<ClockTime()>& localTime) {
  // Read once, so the time returned is exactly the time sent.
  const ClockTime now = localTime();
  SetControllerClock(line.link(), now);
  return now;
}

}  // namespace kr4
