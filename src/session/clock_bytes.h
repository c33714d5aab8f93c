#pragma once

#include "common/bytes.h"
#include "common/clock_time.h"

namespace kr4 {

// The six bytes of the set-clock request: year mod 100, month, day, hour, minute, second,
// each the number itself (neither text nor BCD).
Bytes ClockBytes(const ClockTime& time);

}  // namespace kr4
