#pragma once

#include <compare>

namespace kr4 {

// A local date and time as the PC gives it.
struct ClockTime {
  int year = 2000;  // four digits
  int month = 1;    // 1 to 12
  int day = 1;
  int hour = 0;  // 0 to 23
  int minute = 0;
  int second = 0;

  // Field by field from the year down: earlier is less.
  friend auto operator<=>(const ClockTime&, const ClockTime&) = default;
};

}  // namespace kr4
