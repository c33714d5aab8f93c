#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "history/history_record.h"

namespace kr4 {

// The chart's time axis counts the seconds of the controller's own clock from 1970-01-01
// 00:00, in no time zone: the controller keeps none, so a reading taken while the clocks
// change for summer is neither lost in the hour that does not exist nor moved in the one that
// comes twice. Nothing when the entry's date or time is no real one (a month of 15, a minute
// of 60).
std::optional<std::int64_t> ChartSeconds(const HistoryTime& time);

// A moment of the time axis as its labels show it: the time over the date, "06:10\n05.03.24",
// so that labels two lines high stand closer than one long line would let them; the time
// has its seconds, "06:10:30", when the labels lie seconds apart.
std::string ChartTimeLabel(std::int64_t seconds, bool withSeconds);

}  // namespace kr4
