#pragma once

#include "common/bytes.h"
#include "operations/controller_line.h"
#include "operations/device_commands.h"
#include "operations/operator.h"

namespace kr4 {

// Logs in with the access code (Windows-1250). An accepted login begins the line's session
// with the code and the firmware version; a refused one warns the operator and is the line's
// failure, as is an empty reply; an unanswered one the line has noted already.
LoginOutcome LogInToController(ControllerLine& line, Operator& person, const Bytes& accessCode);

enum class LogoutReason {
  kOperator,   // asked for: the operator is told once the controller acknowledged it
  kEndOfWork,  // the end of a command: an unanswered logout is no failure of the work done
};
// Ends the line's session and logs out. True when the controller acknowledged it.
bool LogOutOfController(ControllerLine& line, Operator& person, LogoutReason reason);

}  // namespace kr4
