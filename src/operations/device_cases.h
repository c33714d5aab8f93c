#pragma once

#include <functional>
#include <string>

#include "common/clock_time.h"
#include "operations/controller_line.h"
#include "operations/operator.h"

namespace kr4 {

// The device commands as both faces run them. Restart, zero counters and clock get no reply:
// they go out as soon as the line is free, and each face says in its own words that they went.

// A new access code of four digits (a wrong one is refused, with the operator warned, before
// anything is sent). True once the controller took it: the session then carries the new code
// and the operator is told it is in effect.
bool ChangeAccessCodeOf(ControllerLine& line, Operator& person, const std::string& newCode);
// After the operator's yes to Question::kRestart. True when the request was sent.
bool RestartTheController(ControllerLine& line, Operator& person);
// After the operator's yes to Question::kZeroCounters. True when the request was sent.
bool ZeroTheDailyCounters(ControllerLine& line, Operator& person);
// The PC's time now into the controller's clock; the time sent.
ClockTime SetTheControllerClock(ControllerLine& line, const std::function<ClockTime()>& localTime);

}  // namespace kr4
