#pragma once

#include "common/clock_time.h"
#include "traffic/traffic_log.h"

namespace kr4 {

// The PC's local date and time now.
ClockTime LocalClockNow();
// The PC's local time of day now, to the millisecond, for the traffic log.
TimeOfDay LocalTimeOfDay();

}  // namespace kr4
