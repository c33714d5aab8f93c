#pragma once

#include "session/clock_bytes.h"

namespace kr4 {

// The PC's local date and time now.
ClockTime LocalClockNow();

}  // namespace kr4
