/*
 * Logs in and out over the line, keeping its session and noted failure in step with the
 * controller's answer. Both return that answer to the caller, whatever the operator was told.
 */
#include "operations/session_cases.h"

#include "operations/outcome_texts.h"

namespace kr4 {

LoginOutcome LogInToController(ControllerLine& line, Operator& person, const Bytes& accessCode) {
  line.ForgetFailure();  // a new attempt: what failed before is told already
  const LoginOutcome login = LogIn(line.link(), accessCode);
  switch (login.result) {
    case LoginResult::kAccepted:
      // A reply without a firmware version still begins the session, with an empty one.
      line.BeginSession(accessCode, login.firmwareVersion.value_or(""));
      break;
    case LoginResult::kRefused:
      line.NoteFailure(kWrongPasswordText);
      person.Warn(kWrongPasswordText);
      break;
    case LoginResult::kUnanswered:
      line.NoteFailure(kNoReplyText);  // an empty reply logs nobody in either
      break;
  }
  return login;
}

bool LogOutOfController(ControllerLine& line, Operator& person, LogoutReason reason) {
  line.EndSession();
  // Set before the request, since the wait inside it goes by this setting, and put back after for
  // later requests.
  line.SetUnansweredIsFailure(reason == LogoutReason::kOperator);
  const bool acknowledged = LogOut(line.link());
  line.SetUnansweredIsFailure(true);
  if (acknowledged && reason == LogoutReason::kOperator) {
    person.Tell(kLoggedOutText);
  }
  return acknowledged;
}

}  // namespace kr4
