#pragma once

#include "common/clock_time.h"

namespace kr4 {

// The PC's local date and time now.
ClockTime LocalClockNow();

}  // namespace kr4
