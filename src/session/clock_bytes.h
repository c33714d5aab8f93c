#pragma once

#include "link/bytes.h"

namespace kr4 {

// A local date and time as the PC gives it.
struct ClockTime {
  int year = 2000;  // four digits
  int month = 1;    // 1 to 12
  int day = 1;
  int hour = 0;  // 0 to 23
  int minute = 0;
  int second = 0;

  friend bool operator==(const ClockTime&, const ClockTime&) = default;
};

// The six bytes of the set-clock request: year mod 100, month, day, hour, minute, second,
// each the number itself (neither text nor BCD).
Bytes ClockBytes(const ClockTime& time);

}  // namespace kr4
